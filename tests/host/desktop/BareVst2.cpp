/*
 * Drives a dlopen'ed VST2 library through its AEffect. loadBareVst2 opens the library, calls
 * VSTPluginMain with the static hostCallback and checks the magic; it then hands the handle and
 * the effect to BareVst2, which owns both from then on. Every plug-in call goes through dispatch.
 * Processing is switched on by the first playController, the editor's state is kept in open, and
 * the destructor undoes both before effClose and dlclose. displayUpdated is the only member
 * written from the plug-in's thread, which is why it is atomic.
 */
#include "BarePlugin.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <atomic>
#include <dlfcn.h>
#include <thread>
#include <vector>

namespace
{
class BareVst2 final : public BarePlugin
{
public:
    BareVst2 (void* library, AEffect* e) : handle (library), effect (e)
    {
        // Set before effOpen so that calls the plug-in makes while opening already find this
        // instance. hostCallback skips a null effect or user.
        effect->user = this;
        dispatch (effOpen);
    }

    // Asks the plug-in for nothing and tells it little: what a plain host answers. Notes the
    // plug-in's requests for a display update, which come from the plug-in's own thread.
    static VstIntPtr hostCallback (AEffect* e, int opcode, int, VstIntPtr, void*, float)
    {
        if (opcode == audioMasterUpdateDisplay && e != nullptr && e->user != nullptr)
            static_cast<BareVst2*> (e->user)->displayUpdated = true;

        // Reports VST 2.4 for audioMasterVersion and answers 0 to every other request.
        return opcode == audioMasterVersion ? 2400 : 0;
    }

    ~BareVst2() override
    {
        // Teardown runs editor first, then mains off, then effClose. dlclose comes last, since the
        // plug-in's code must stay loaded until effClose returns.
        closeEditor();

        if (processing)
            dispatch (effMainsChanged, 0, 0);

        dispatch (effClose);
        dlclose (handle);
    }

    Size editorSize() override
    {
        ERect* rect = nullptr;
        // The plug-in writes a pointer to an ERect of its own, which the host neither frees nor
        // keeps. For example, left 0, right 800, top 0 and bottom 600 give 800 by 600.
        dispatch (effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return {};

        return { rect->right - rect->left, rect->bottom - rect->top };
    }

    bool openEditor (Window parent) override
    {
        // The X window id is passed as the pointer value itself.
        open = dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)) != 0;
        return open;
    }

    void closeEditor() override
    {
        if (open)
            dispatch (effEditClose);

        open = false;
    }

    // The plug-in serves its windows from a thread of its own; the host's idle calls let it
    // take the host's thread for a moment, as hosts call them about thirty times a second.
    void runEventsFor (std::chrono::milliseconds time) override
    {
        // The do-while makes at least one pass even for zero time; 150 ms gives about five idle
        // calls, each followed by a 30 ms sleep.
        const auto end = std::chrono::steady_clock::now() + time;

        do
        {
            if (open)
                dispatch (effEditIdle);

            std::this_thread::sleep_for (std::chrono::milliseconds (30));
        }
        while (std::chrono::steady_clock::now() < end);
    }

    bool playController (int channel, int controller, int value) override
    {
        if (! processing)
        {
            // Sample rate, then block size, then mains on, done once for the life of the object.
            dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
            dispatch (effSetBlockSize, 0, blockSize);
            dispatch (effMainsChanged, 0, 1);
            processing = true;
        }

        VstMidiEvent change {};
        change.type = kVstMidiType;
        change.byteSize = (int) sizeof (change);
        // Channel 5 gives status 0xb4; the mask keeps out-of-range channels within 0..15, so
        // channel 17 becomes 0.
        change.midiData[0] = (unsigned char) (0xb0 | ((channel - 1) & 15));
        change.midiData[1] = (unsigned char) controller;
        change.midiData[2] = (unsigned char) value;

        // VstEvents ends in a flexible array of event pointers.
        std::vector<char> list (sizeof (VstEvents) + sizeof (VstEvent*), 0);
        // The buffer holds the header plus one extra pointer beyond the declared array. Because it
        // starts zeroed, every field not set below is 0.
        auto* events = reinterpret_cast<VstEvents*> (list.data());
        events->numEvents = 1;
        events->events[0] = reinterpret_cast<VstEvent*> (&change);
        dispatch (effProcessEvents, 0, 0, events);

        // Each vector holds two channels back to back: samples 0..511 are channel 1 and 512..1023
        // are channel 2. processReplacing gives no result, so this always reports true.
        std::vector<float> silence (blockSize * 2, 0.0f), output (blockSize * 2, 0.0f);
        float* inputs[] = { silence.data(), silence.data() + blockSize };
        float* outputs[] = { output.data(), output.data() + blockSize };
        effect->processReplacing (effect, inputs, outputs, blockSize);
        return true;
    }

    // effGetProgram is asked only once the plug-in has requested a display update.
    int programToldToHost() override    { return displayUpdated ? (int) dispatch (effGetProgram) : -1; }

private:
    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    void* handle;
    AEffect* effect;
    bool open = false, processing = false;
    std::atomic<bool> displayUpdated { false };
};
}

// RTLD_NOW resolves every symbol at load, so an unresolved one fails here. RTLD_LOCAL keeps the
// library's symbols out of the global scope.
std::unique_ptr<BarePlugin> loadBareVst2 (const std::string& library, std::string& error)
{
    auto* handle = dlopen (library.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        error = "Cannot load " + library + ": " + dlerror();
        return nullptr;
    }

    using EntryPoint = AEffect* (*) (audioMasterCallback);
    auto entry = reinterpret_cast<EntryPoint> (dlsym (handle, "VSTPluginMain"));
    auto* effect = entry != nullptr ? entry (&BareVst2::hostCallback) : nullptr;

    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error = "No VST2-compatible plug-in in " + library;
        dlclose (handle);
        return nullptr;
    }

    return std::make_unique<BareVst2> (handle, effect);
}
