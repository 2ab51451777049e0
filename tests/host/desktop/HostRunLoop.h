#pragma once

#include "HostObject.h"
#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <vector>

// The host's event loop as a VST3 plug-in on Linux sees it: the plug-in hands it the file
// descriptors it must hear from (its X connection, its message queue) and its timers, and the
// host calls them back from its own thread, which becomes the plug-in's message thread.
class HostRunLoop final : public HostObject<Steinberg::Linux::IRunLoop>
{
public:
    HostRunLoop();

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    // Waits for the registered descriptors and timers and calls back those that are due,
    // until time has passed.
    void runFor (std::chrono::milliseconds time);

private:
    using Clock = std::chrono::steady_clock;

    struct EventHandler
    {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
    };

    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    void callReadyHandlers (std::chrono::milliseconds wait);
    void callDueTimers();
    bool isRegistered (const EventHandler& entry) const;

    std::vector<EventHandler> handlers;
    std::vector<Timer> timers;
};
