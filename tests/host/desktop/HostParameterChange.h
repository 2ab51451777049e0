#pragma once

#include "HostObject.h"
#include <pluginterfaces/vst/ivstparameterchanges.h>

// The parameter changes a VST3 host hands to one process call: a single parameter that takes one
// value at the block's start (the host's way to send a MIDI controller, which VST3 carries as a
// parameter of the plug-in's own choosing). Adds nothing.
class HostParameterChange final : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
    HostParameterChange (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

    Steinberg::int32 PLUGIN_API getParameterCount() override    { return 1; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&, Steinberg::int32& index) override;

private:
    class Point final : public HostObject<Steinberg::Vst::IParamValueQueue>
    {
    public:
        Point (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override    { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override             { return 1; }
        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                                Steinberg::Vst::ParamValue& pointValue) override;
        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue, Steinberg::int32& index) override;

    private:
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
    };

    Point point;
};
