/*
 * Loads a VST2 shared library with dlopen, calls its VSTPluginMain entry with hostCallback, and
 * wraps the returned AEffect in HostedVst2. HostedVst2 implements LoadedPlugin by turning each
 * call into a dispatcher opcode or a direct AEffect function call. The object stores itself in
 * effect->user so that the static callback can find it again; callbacks that find no object get
 * fixed defaults. Each block turns the MidiBuffer into a VstEvents list and sends it just before
 * processReplacing runs on silent inputs. EditorView opens the plug-in's editor in its native
 * window once it has one, and resizeEditor routes the plug-in's size requests back to it.
 */
#include "LoadedPlugin.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>
#include <vector>

namespace
{
// The host side of the VST2 calling convention, driven directly through FST's AEffect
// (JUCE's own VST2 host sizes speaker arrangements differently from FST's declarations).
class HostedVst2 final : public LoadedPlugin
{
public:
    HostedVst2 (void* library, AEffect* e) : handle (library), effect (e)
    {
        // Set before effOpen, so callbacks made while the plug-in opens already find this object.
        effect->user = this;
        dispatch (effOpen);
    }

    ~HostedVst2() override
    {
        // Turns processing off before closing; dlclose comes last because the AEffect's code lives
        // in the library.
        dispatch (effMainsChanged, 0, 0);
        dispatch (effClose);
        dlclose (handle);
    }

    juce::String getName() override    { return text (effGetEffectName, 0); }
    juce::String getVendor() override  { return text (effGetVendorString, 0); }

    juce::String getCategory() override
    {
        // Any category other than effect or synth is reported as "Other".
        switch (dispatch (effGetPlugCategory))
        {
            case kPlugCategEffect:  return "Effect";
            case kPlugCategSynth:   return "Synth";
            default:                return "Other";
        }
    }

    bool acceptsMidi() override
    {
        // A writable array, because the dispatcher takes a void pointer.
        char what[] = "receiveVstMidiEvent";
        return dispatch (effCanDo, 0, 0, what) > 0;
    }

    int getNumInputChannels() override              { return effect->numInputs; }
    int getNumOutputChannels() override             { return effect->numOutputs; }

    int getNumParameters() override                 { return effect->numParams; }
    juce::String getParameterName (int i) override  { return text (effGetParamName, i); }
    float getParameter (int i) override             { return effect->getParameter (effect, i); }
    void setParameter (int i, float v) override     { effect->setParameter (effect, i, v); }
    juce::String getParameterText (int i) override  { return text (effGetParamDisplay, i); }
    // The index doubles as the id, and no default is reported.
    juce::String getParameterId (int i) override    { return juce::String (i); }
    std::optional<float> getParameterDefault (int) override { return std::nullopt; }

    int getNumPrograms() override                   { return effect->numPrograms; }
    juce::String getProgramName (int i) override    { return text (effGetProgramNameIndexed, i); }
    int getCurrentProgram() override                { return (int) dispatch (effGetProgram); }
    // The program index travels in the value argument, not in index.
    void setCurrentProgram (int i) override         { dispatch (effSetProgram, 0, i); }

    // Only stored here; the plug-in reads it through audioMasterGetTime.
    void setTempo (double bpm) override              { tempo = bpm; }

    void prepare (double sampleRate, int maxBlockSize) override
    {
        rate = sampleRate;
        blockSize = maxBlockSize;
        // Processing is suspended, the rate (in the float argument) and the block size (in value)
        // are set, and processing resumes, so both settings are given while processing is off.
        dispatch (effMainsChanged, 0, 0);
        dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
        dispatch (effSetBlockSize, 0, maxBlockSize);
        dispatch (effMainsChanged, 0, 1);
    }

    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) override
    {
        sendMidi (midi);

        const int n = buffer.getNumSamples();
        // At least one input channel, even for an instrument without inputs; the inputs are always
        // silent.
        inputs.setSize (juce::jmax (1, effect->numInputs), n, false, false, true);
        inputs.clear();
        // Whatever the buffer held on entry is discarded; it then receives the plug-in's output.
        buffer.clear();

        // The pointer list is rebuilt every block, because the caller's buffer may differ between
        // calls.
        outputs.assign (buffer.getArrayOfWritePointers(), buffer.getArrayOfWritePointers() + buffer.getNumChannels());
        effect->processReplacing (effect, const_cast<float**> (inputs.getArrayOfWritePointers()), outputs.data(), n);
    }

    juce::MemoryBlock getState() override
    {
        void* data = nullptr;
        // The plug-in owns the chunk that data points to; the MemoryBlock built from it copies the
        // bytes.
        auto size = dispatch (effGetChunk, 0, 0, &data);
        // No chunk, or a size of zero or less, gives an empty block.
        if (data == nullptr || size <= 0)
            return {};
        return { data, (size_t) size };
    }

    void setState (const juce::MemoryBlock& state) override
    {
        // A host keeps its own copy, so hand over one the plug-in cannot outlive.
        juce::MemoryBlock copy (state);
        // The chunk's size goes in value and its address in ptr.
        dispatch (effSetChunk, 0, (VstIntPtr) copy.getSize(), copy.getData());
    }

    std::unique_ptr<juce::Component> createEditorView() override    { return std::make_unique<EditorView> (*this); }

    // Static, because the C callback carries no context; the object is recovered from e->user, and
    // every case falls back to a default when there is none.
    static VstIntPtr hostCallback (AEffect* e, int opcode, int index, VstIntPtr value, void* ptr, float opt)
    {
        auto* self = e != nullptr ? static_cast<HostedVst2*> (e->user) : nullptr;

        switch (opcode)
        {
            // Reports a parameter change by the plug-in, with its index and the new value taken
            // from the float argument.
            case audioMasterAutomate:
                if (self != nullptr && self->onParameterReported)
                    self->onParameterReported (index, opt);
                return 0;
            case audioMasterSizeWindow:             return self != nullptr && self->resizeEditor (index, (int) value) ? 1 : 0;
            // Of all the capabilities a plug-in can ask about, only "sizeWindow" is affirmed.
            case audioMasterCanDo:                  return ptr != nullptr && juce::String ((const char*) ptr) == "sizeWindow" ? 1 : 0;
            case audioMasterVersion:                return 2400;
            case audioMasterGetSampleRate:          return self != nullptr ? (VstIntPtr) self->rate : 44100;
            case audioMasterGetBlockSize:           return self != nullptr ? self->blockSize : 512;
            case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
            // The pointer to the member VstTimeInfo is returned as an integer, and the struct is
            // refilled on every request.
            case audioMasterGetTime:                return self != nullptr ? (VstIntPtr) self->timeInfo() : 0;
            default:                                return 0;
        }
    }

private:
    // Asks for the editor's size, which makes the plug-in build its editor, and opens it inside
    // this component's desktop window once that exists; closes it when it goes.
    class EditorView final : public juce::Component,
                             private juce::Timer
    {
    public:
        explicit EditorView (HostedVst2& p) : plugin (p)
        {
            ERect* rect = nullptr;
            // The plug-in writes a pointer to its own rectangle; if it gives none, the view keeps
            // its size.
            plugin.dispatch (effEditGetRect, 0, 0, &rect);

            if (rect != nullptr)
                setSize (rect->right - rect->left, rect->bottom - rect->top);

            // Registering the view lets resizeEditor reach it, including while the plug-in is
            // building its editor.
            plugin.editorView = this;
        }

        ~EditorView() override
        {
            // Cleared before effEditClose, so a resize request during closing is refused.
            plugin.editorView = nullptr;
            plugin.dispatch (effEditClose);
        }

        void parentHierarchyChanged() override
        {
            auto* peer = getPeer();

            // Waits until a native window exists; the opened flag keeps later hierarchy changes
            // from opening the editor a second time.
            if (peer == nullptr || opened)
                return;

            opened = true;
            plugin.dispatch (effEditOpen, 0, 0, peer->getNativeHandle());
            // From then on the plug-in's editor gets an idle call 30 times a second.
            startTimerHz (30);
        }

    private:
        void timerCallback() override    { plugin.dispatch (effEditIdle); }

        HostedVst2& plugin;
        bool opened = false;
    };

    // The editor's size request, followed as the VST3 path follows its view's: the window around
    // the view fits itself to it. A request while the view is being built is answered by the size
    // the view asks for then; one from another thread is refused, and the plug-in sizes itself.
    bool resizeEditor (int width, int height)
    {
        // Refuses calls off the message thread, calls with no registered view and sizes that are
        // not positive; the plug-in then sees 0.
        if (! juce::MessageManager::existsAndIsCurrentThread() || editorView == nullptr || width <= 0 || height <= 0)
            return false;

        editorView->setSize (width, height);
        return true;
    }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    juce::String text (int opcode, int index)
    {
        // Zeroed, so the text is terminated even if the plug-in writes nothing.
        char buffer[512] = {};   // far beyond what any of these calls may write
        dispatch (opcode, index, 0, buffer);
        return juce::String::fromUTF8 (buffer);
    }

    VstTimeInfo* timeInfo()
    {
        // Reset on each call, so only the rate, the tempo and a 4/4 signature are set, flagged as
        // valid; all position fields stay zero.
        time = {};
        time.sampleRate = rate;
        time.tempo = tempo;
        time.timeSigNumerator = 4;
        time.timeSigDenominator = 4;
        time.flags = kVstTempoValid | kVstTimeSigValid;
        return &time;
    }

    void sendMidi (const juce::MidiBuffer& midi)
    {
        midiEvents.clear();
        for (auto m : midi)
        {
            // Longer messages such as SysEx are dropped, since a VstMidiEvent carries only a few
            // data bytes.
            if (m.numBytes > 3)
                continue;
            VstMidiEvent ev {};
            ev.type = kVstMidiType;
            ev.byteSize = (int) sizeof (VstMidiEvent);
            // The event's sample offset within the block becomes deltaFrames.
            ev.deltaFrames = m.samplePosition;
            for (int i = 0; i < m.numBytes; ++i)
                ev.midiData[i] = (char) m.data[i];
            midiEvents.push_back (ev);
        }

        if (midiEvents.empty())
            return;

        // VstEvents ends in a flexible array of event pointers.
        eventList.assign (sizeof (VstEvents) + midiEvents.size() * sizeof (VstEvent*), 0);
        auto* events = reinterpret_cast<VstEvents*> (eventList.data());
        events->numEvents = (int) midiEvents.size();
        for (size_t i = 0; i < midiEvents.size(); ++i)
            events->events[i] = reinterpret_cast<VstEvent*> (&midiEvents[i]);

        dispatch (effProcessEvents, 0, 0, events);
    }

    void* handle;
    AEffect* effect;
    double rate = 44100.0, tempo = 120.0;
    int blockSize = 512;
    VstTimeInfo time {};
    juce::AudioBuffer<float> inputs;
    std::vector<VstMidiEvent> midiEvents;
    std::vector<char> eventList;
    std::vector<float*> outputs;
    EditorView* editorView = nullptr;
};
}

std::unique_ptr<LoadedPlugin> loadVst2Plugin (const juce::File& library, juce::String& error)
{
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here; RTLD_LOCAL keeps
    // the library's symbols out of the global namespace.
    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        error = "Cannot load " + library.getFullPathName() + ": " + juce::String (dlerror());
        return nullptr;
    }

    using EntryPoint = AEffect* (*) (audioMasterCallback);
    auto entry = reinterpret_cast<EntryPoint> (dlsym (handle, "VSTPluginMain"));
    // The callback is passed before any HostedVst2 exists, so calls made during the entry call get
    // the defaults.
    auto* effect = entry != nullptr ? entry (&HostedVst2::hostCallback) : nullptr;

    // The magic check rejects an entry point that returns something other than an AEffect; the
    // library is closed again on every failure.
    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error = "No VST2-compatible plug-in in " + library.getFullPathName();
        dlclose (handle);
        return nullptr;
    }

    return std::make_unique<HostedVst2> (handle, effect);
}
