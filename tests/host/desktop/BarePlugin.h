#pragma once

#include "BareDisplay.h"
#include <chrono>
#include <memory>
#include <string>

// A built deliverable loaded through nothing but its own plug-in interface, by a host that has no
// toolkit: its editor opens in an X window of the host's own, and the host's loop serves the
// editor's events and timers as a host's loop does. Everything on the thread that loaded it.
class BarePlugin
{
public:
    struct Size
    {
        int width = 0, height = 0;
    };

    // Unloads the plug-in, closing its editor first if it is open.
    virtual ~BarePlugin() = default;

    virtual Size editorSize() = 0;
    // Opens the editor inside parent; false when the plug-in refuses.
    virtual bool openEditor (Window parent) = 0;
    virtual void closeEditor() = 0;

    // Serves the plug-in's events and timers for about this long.
    virtual void runEventsFor (std::chrono::milliseconds time) = 0;

    // Renders one block of silence at 44.1 kHz that starts with a MIDI controller change
    // (channel 1..16), as a host's audio callback does; the first call starts processing. False
    // when the plug-in refuses to process.
    virtual bool playController (int channel, int controller, int value) = 0;

    // The program that the plug-in told the host it moved to by itself, -1 before it did: VST3
    // through the host's unit handler, VST2 as the host reads it when the plug-in asks for a
    // display update.
    virtual int programToldToHost() = 0;

    static constexpr int blockSize = 512;
};

// The VST2-compatible library, through its VSTPluginMain entry point. nullptr and error when it
// cannot be loaded.
std::unique_ptr<BarePlugin> loadBareVst2 (const std::string& library, std::string& error);

// The .vst3 bundle, through its module entry points and the VST3 interfaces. The display is the
// host's, which the plug-in's frame resizes; it must outlive the plug-in.
std::unique_ptr<BarePlugin> loadBareVst3 (const std::string& bundle, BareDisplay& display, std::string& error);
