#pragma once

#include "HostObject.h"
#include <pluginterfaces/gui/iplugview.h>

#include <functional>

// The host's side of an open VST3 editor: resizes the host's window when the editor asks, and
// hands out the host's run loop, which a plug-in on Linux asks the frame for.
class HostPlugFrame final : public HostObject<Steinberg::IPlugFrame>
{
public:
    HostPlugFrame (Steinberg::Linux::IRunLoop& runLoop, std::function<void (int width, int height)> resizeWindow);

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override;

private:
    Steinberg::Linux::IRunLoop& runLoop;
    std::function<void (int, int)> resizeWindow;
};
