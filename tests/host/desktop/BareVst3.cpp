#include "BarePlugin.h"
#include "HostApplication.h"
#include "HostParameterChange.h"
#include "HostPlugFrame.h"
#include "HostRunLoop.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <vector>

using namespace Steinberg;

namespace
{
struct Releaser
{
    void operator() (FUnknown* object) const    { object->release(); }
};

template <typename Interface>
using Owned = std::unique_ptr<Interface, Releaser>;

template <typename Interface>
Owned<Interface> ask (FUnknown* object, const TUID iid)
{
    void* answer = nullptr;

    if (object == nullptr || object->queryInterface (iid, &answer) != kResultOk)
        return nullptr;

    return Owned<Interface> (static_cast<Interface*> (answer));
}

template <typename Interface>
Owned<Interface> create (IPluginFactory& factory, const TUID cid, const TUID iid)
{
    void* object = nullptr;

    if (factory.createInstance (reinterpret_cast<FIDString> (cid), reinterpret_cast<FIDString> (iid), &object) != kResultOk)
        return nullptr;

    return Owned<Interface> (static_cast<Interface*> (object));
}

// A module and the entry points it exports on Linux.
class Module
{
public:
    explicit Module (void* library) : handle (library) {}

    ~Module()
    {
        if (entered)
            if (auto exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
                exit();

        dlclose (handle);
    }

    Module (const Module&) = delete;
    Module& operator= (const Module&) = delete;

    bool enter()
    {
        auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
        entered = entry != nullptr && entry (handle);
        return entered;
    }

    Owned<IPluginFactory> factory()
    {
        auto get = reinterpret_cast<IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));
        return Owned<IPluginFactory> (get != nullptr ? get() : nullptr);
    }

private:
    void* handle;
    bool entered = false;
};

class BareVst3 final : public BarePlugin
{
public:
    BareVst3 (std::unique_ptr<Module> m, BareDisplay& d) : module (std::move (m)), display (d) {}

    ~BareVst3() override
    {
        closeEditor();

        if (audio != nullptr)
        {
            audio->setProcessing (false);
            component->setActive (false);
            audio.reset();
        }

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint.get());
            controllerPoint->disconnect (componentPoint.get());
        }

        componentPoint.reset();
        controllerPoint.reset();

        if (controller != nullptr)
            controller->terminate();

        if (component != nullptr)
            component->terminate();

        controller.reset();
        component.reset();
        factory.reset();
    }

    // The component and its controller, initialised and connected as a host connects them.
    bool load (std::string& error)
    {
        if (! module->enter() || (factory = module->factory()) == nullptr)
        {
            error = "no VST3 module entry or factory";
            return false;
        }

        PClassInfo info;

        for (int32 i = 0; component == nullptr && i < factory->countClasses(); ++i)
            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                component = create<Vst::IComponent> (*factory, info.cid, Vst::IComponent_iid);

        if (component == nullptr || component->initialize (&application) != kResultOk)
        {
            component.reset();
            error = "no audio module class";
            return false;
        }

        TUID controllerId;

        if (component->getControllerClassId (controllerId) == kResultOk)
            controller = create<Vst::IEditController> (*factory, controllerId, Vst::IEditController_iid);

        if (controller == nullptr || controller->initialize (&application) != kResultOk)
        {
            controller.reset();
            error = "no edit controller";
            return false;
        }

        componentPoint = ask<Vst::IConnectionPoint> (component.get(), Vst::IConnectionPoint_iid);
        controllerPoint = ask<Vst::IConnectionPoint> (controller.get(), Vst::IConnectionPoint_iid);

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect (controllerPoint.get());
            controllerPoint->connect (componentPoint.get());
        }

        return true;
    }

    Size editorSize() override
    {
        if (view == nullptr)
            view = Owned<IPlugView> (controller->createView (Vst::ViewType::kEditor));

        ViewRect rect;

        if (view == nullptr || view->getSize (&rect) != kResultOk)
            return {};

        return { rect.getWidth(), rect.getHeight() };
    }

    bool openEditor (Window parent) override
    {
        editorSize();

        if (view == nullptr || view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
            return false;

        window = parent;
        view->setFrame (&frame);
        attached = view->attached (reinterpret_cast<void*> (parent), kPlatformTypeX11EmbedWindowID) == kResultTrue;
        return attached;
    }

    void closeEditor() override
    {
        if (view == nullptr)
            return;

        if (attached)
            view->removed();

        view->setFrame (nullptr);
        view.reset();
        attached = false;
    }

    void runEventsFor (std::chrono::milliseconds time) override    { runLoop.runFor (time); }

    bool playController (int channel, int controllerNumber, int value) override
    {
        if (audio == nullptr && ! startProcessing())
            return false;

        Vst::ParamID id = 0;
        const auto mapping = ask<Vst::IMidiMapping> (controller.get(), Vst::IMidiMapping_iid);

        if (mapping == nullptr
            || mapping->getMidiControllerAssignment (0, (int16) (channel - 1), (Vst::CtrlNumber) controllerNumber, id) != kResultTrue)
            return false;

        HostParameterChange change (id, value / 127.0);
        std::vector<std::vector<float>> channels;
        std::vector<std::vector<float*>> pointers;
        auto inputs = buses (Vst::kInput, channels, pointers);
        auto outputs = buses (Vst::kOutput, channels, pointers);

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = (int32) inputs.size();
        data.numOutputs = (int32) outputs.size();
        data.inputs = inputs.data();
        data.outputs = outputs.data();
        data.inputParameterChanges = &change;
        return audio->process (data) == kResultTrue;
    }

private:
    bool startProcessing()
    {
        audio = ask<Vst::IAudioProcessor> (component.get(), Vst::IAudioProcessor_iid);
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 44100.0 };

        if (audio == nullptr || audio->setupProcessing (setup) != kResultTrue || component->setActive (true) != kResultTrue)
        {
            audio.reset();
            return false;
        }

        audio->setProcessing (true);
        return true;
    }

    // Silent buffers for every audio bus in one direction, as many channels as each bus has; the
    // samples live in channels and the channel lists in pointers, which the caller keeps.
    std::vector<Vst::AudioBusBuffers> buses (Vst::BusDirection direction, std::vector<std::vector<float>>& channels,
                                             std::vector<std::vector<float*>>& pointers)
    {
        std::vector<Vst::AudioBusBuffers> result ((size_t) component->getBusCount (Vst::kAudio, direction));

        for (size_t bus = 0; bus < result.size(); ++bus)
        {
            Vst::BusInfo info {};
            component->getBusInfo (Vst::kAudio, direction, (int32) bus, info);
            auto& busPointers = pointers.emplace_back();

            for (int32 c = 0; c < info.channelCount; ++c)
                busPointers.push_back (channels.emplace_back (blockSize, 0.0f).data());

            result[bus].numChannels = info.channelCount;
        }

        // Only now: the lists above no longer move.
        for (size_t bus = 0; bus < result.size(); ++bus)
            result[bus].channelBuffers32 = pointers[pointers.size() - result.size() + bus].data();

        return result;
    }

    std::unique_ptr<Module> module;
    BareDisplay& display;
    Window window = None;

    HostApplication application;
    HostRunLoop runLoop;
    HostPlugFrame frame { runLoop, [this] (int width, int height) { display.resizeWindow (window, width, height); } };

    Owned<IPluginFactory> factory;
    Owned<Vst::IComponent> component;
    Owned<Vst::IEditController> controller;
    Owned<Vst::IConnectionPoint> componentPoint, controllerPoint;
    Owned<IPlugView> view;
    Owned<Vst::IAudioProcessor> audio;
    bool attached = false;
};
}

std::unique_ptr<BarePlugin> loadBareVst3 (const std::string& bundle, BareDisplay& display, std::string& error)
{
    std::error_code failed;
    const auto path = std::filesystem::weakly_canonical (bundle, failed);
    const auto library = path / "Contents" / "x86_64-linux" / path.stem().concat (".so");
    auto* handle = dlopen (library.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        error = "Cannot load " + library.string() + ": " + dlerror();
        return nullptr;
    }

    auto plugin = std::make_unique<BareVst3> (std::make_unique<Module> (handle), display);

    if (! plugin->load (error))
    {
        error = bundle + ": " + error;
        return nullptr;
    }

    return plugin;
}
