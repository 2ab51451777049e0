#include "BarePlugin.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>
#include <thread>

namespace
{
// Asks the plug-in for nothing and tells it little: what a plain host answers.
VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class BareVst2 final : public BarePlugin
{
public:
    BareVst2 (void* library, AEffect* e) : handle (library), effect (e)
    {
        dispatch (effOpen);
    }

    ~BareVst2() override
    {
        closeEditor();
        dispatch (effClose);
        dlclose (handle);
    }

    Size editorSize() override
    {
        ERect* rect = nullptr;
        dispatch (effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return {};

        return { rect->right - rect->left, rect->bottom - rect->top };
    }

    bool openEditor (Window parent) override
    {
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
        const auto end = std::chrono::steady_clock::now() + time;

        do
        {
            if (open)
                dispatch (effEditIdle);

            std::this_thread::sleep_for (std::chrono::milliseconds (30));
        }
        while (std::chrono::steady_clock::now() < end);
    }

private:
    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, 0);
    }

    void* handle;
    AEffect* effect;
    bool open = false;
};
}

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
    auto* effect = entry != nullptr ? entry (&hostCallback) : nullptr;

    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error = "No VST2-compatible plug-in in " + library;
        dlclose (handle);
        return nullptr;
    }

    return std::make_unique<BareVst2> (handle, effect);
}
