#pragma once

#include "HostObject.h"
#include <pluginterfaces/vst/ivsthostapplication.h>

// What a VST3 plug-in is initialised with: the host's name, and no host objects to create.
class HostApplication final : public HostObject<Steinberg::Vst::IHostApplication>
{
public:
    HostApplication();

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;
};
