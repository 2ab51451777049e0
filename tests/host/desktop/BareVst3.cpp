/*
 * Loads a .vst3 bundle through Vst3Module and serves it with host objects that the BareVst3 owns.
 * HostApplication and HostComponentHandler are handed over at load, HostRunLoop runs the editor's
 * events, and HostPlugFrame turns the editor's resize requests into resizes of the host window on
 * the BareDisplay. The view is created by editorSize and dropped by closeEditor. The audio
 * processor is set up and activated by the first playController and released by the destructor,
 * which resets the module explicitly while the host objects it was given are still alive.
 */
#include "BarePlugin.h"
#include "HostApplication.h"
#include "HostParameterChange.h"
#include "HostPlugFrame.h"
#include "HostRunLoop.h"

#include <vst3/HostComponentHandler.h>
#include <vst3/Vst3Module.h>

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>

#include <vector>

using namespace Steinberg;

namespace
{
class BareVst3 final : public BarePlugin
{
public:
    // Only stores its arguments; load has to succeed before any other call, which loadBareVst3
    // ensures.
    BareVst3 (std::unique_ptr<Vst3Module> m, BareDisplay& d) : module (std::move (m)), display (d) {}

    ~BareVst3() override
    {
        // Teardown runs view first, then processing off and the component deactivated, then the
        // processor released, and the module last.
        closeEditor();

        if (audio != nullptr)
        {
            audio->setProcessing (false);
            module->component()->setActive (false);
            audio.reset();
        }

        module.reset();
    }

    // The module gets the addresses of members, which live as long as this object.
    bool load (std::string& error)    { return module->load (&application, &handler, error); }

    Size editorSize() override
    {
        // Created once; later calls reuse the view until closeEditor drops it.
        if (view == nullptr)
            view = Vst3Owned<IPlugView> (module->controller()->createView (Vst::ViewType::kEditor));

        ViewRect rect;

        if (view == nullptr || view->getSize (&rect) != kResultOk)
            return {};

        return { rect.getWidth(), rect.getHeight() };
    }

    bool openEditor (Window parent) override
    {
        // Called only so that the view exists.
        editorSize();

        if (view == nullptr || view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
            return false;

        // Stored before the frame is set, because the plug-in may ask for a resize during attached
        // and the frame's callback resizes this window.
        window = parent;
        view->setFrame (&frame);
        attached = view->attached (reinterpret_cast<void*> (parent), kPlatformTypeX11EmbedWindowID) == kResultTrue;
        return attached;
    }

    void closeEditor() override
    {
        if (view == nullptr)
            return;

        // removed is sent only if attached succeeded. The frame is cleared and the view released
        // in either case.
        if (attached)
            view->removed();

        view->setFrame (nullptr);
        view.reset();
        attached = false;
    }

    void runEventsFor (std::chrono::milliseconds time) override    { runLoop.runFor (time); }

    int programToldToHost() override
    {
        // The value of the latest change the handler recorded, taken from the pair's second
        // element.
        const auto changes = handler.told().programListChanges;
        return changes.empty() ? -1 : changes.back().second;
    }

    bool playController (int channel, int controllerNumber, int value) override
    {
        // If starting fails, audio stays null and the next call tries again.
        if (audio == nullptr && ! startProcessing())
            return false;

        Vst::ParamID id = 0;
        // The controller is looked up on bus 0 with a 0-based channel. Without an assigned
        // parameter the call returns false before any processing.
        const auto mapping = askFor<Vst::IMidiMapping> (module->controller(), Vst::IMidiMapping_iid);

        if (mapping == nullptr
            || mapping->getMidiControllerAssignment (0, (int16) (channel - 1), (Vst::CtrlNumber) controllerNumber, id) != kResultTrue)
            return false;

        // Scaled to the normalized range, so 64 becomes 64 / 127, about 0.504.
        HostParameterChange change (id, value / 127.0);
        std::vector<std::vector<float>> channels;
        std::vector<std::vector<float*>> pointers;
        // Both calls append to the same channels and pointers, with the outputs' entries after the
        // inputs'.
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
        // Every ProcessData field not set above keeps its default.
        return audio->process (data) == kResultTrue;
    }

private:
    bool startProcessing()
    {
        auto* component = module->component();
        audio = askFor<Vst::IAudioProcessor> (component, Vst::IAudioProcessor_iid);
        // Fields in order: mode, sample size, largest block, sample rate.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 44100.0 };

        // setupProcessing must come before setActive. On failure the processor is released so that
        // a later call starts from scratch.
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
        auto* component = module->component();
        // A direction with no audio bus gives an empty list, and process then gets no buffers for
        // it.
        std::vector<Vst::AudioBusBuffers> result ((size_t) component->getBusCount (Vst::kAudio, direction));

        for (size_t bus = 0; bus < result.size(); ++bus)
        {
            Vst::BusInfo info {};
            // The result is not checked; info starts zeroed, so a failed query counts as 0
            // channels.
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

    std::unique_ptr<Vst3Module> module;
    BareDisplay& display;
    Window window = None;

    HostApplication application;
    HostComponentHandler handler;
    HostRunLoop runLoop;
    // Resizes the host window to the size the plug-in asks the frame for.
    HostPlugFrame frame { runLoop, [this] (int width, int height) { display.resizeWindow (window, width, height); } };

    Vst3Owned<IPlugView> view;
    Vst3Owned<Vst::IAudioProcessor> audio;
    bool attached = false;
};
}

// When opening fails, the error is left as Vst3Module wrote it; when loading fails, it is prefixed
// with the bundle and the half-made plug-in is destroyed.
std::unique_ptr<BarePlugin> loadBareVst3 (const std::string& bundle, BareDisplay& display, std::string& error)
{
    auto module = Vst3Module::open (bundle, error);

    if (module == nullptr)
        return nullptr;

    auto plugin = std::make_unique<BareVst3> (std::move (module), display);

    if (! plugin->load (error))
    {
        error = bundle + ": " + error;
        return nullptr;
    }

    return plugin;
}
