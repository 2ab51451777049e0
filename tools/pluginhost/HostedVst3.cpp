/*
 * Exposes a VST3 plug-in, loaded through JUCE's VST3 host, as a LoadedPlugin. loadVst3Plugin scans
 * the bundle, creates an instance from the first description it finds, enables its buses and hands
 * it to HostedVst3. HostedVst3 passes queries, parameters, programs, processing and editor
 * creation on to that juce::AudioPluginInstance. It is also the instance's play head, reporting
 * the tempo from setTempo, and its listener, passing each reported parameter value to
 * onParameterReported. State travels through JUCE's XML record: getState takes the base64 text of
 * its "IComponent" child, and setState builds such a record around the given bytes.
 */
#include "LoadedPlugin.h"

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// Through JUCE's own VST3 host, which wraps the plug-in's component and controller state in
// an XML record of its own; getState and setState reach through it to the component stream.
class HostedVst3 final : public LoadedPlugin,
                         private juce::AudioPlayHead,
                         private juce::AudioProcessorListener
{
public:
    HostedVst3 (std::unique_ptr<juce::AudioPluginInstance> p, juce::PluginDescription d)
        : instance (std::move (p)), description (std::move (d))
    {
        // Registered here, before the caller can prepare or process, so the plug-in's position
        // queries come to getPosition and its parameter reports come to
        // audioProcessorParameterChanged.
        instance->setPlayHead (this);
        instance->addListener (this);
    }

    ~HostedVst3() override
    {
        // The instance keeps a pointer to this listener, so it is removed before this object goes,
        // and no callback can reach it afterwards.
        instance->removeListener (this);
        instance->releaseResources();
    }

    juce::String getName() override         { return description.name; }
    juce::String getVendor() override       { return description.manufacturerName; }
    juce::String getCategory() override     { return description.category; }
    bool acceptsMidi() override             { return instance->acceptsMidi(); }
    int getNumInputChannels() override      { return instance->getTotalNumInputChannels(); }
    int getNumOutputChannels() override     { return instance->getTotalNumOutputChannels(); }

    int getNumParameters() override                 { return instance->getParameters().size(); }
    // 1024 is the longest name, in characters, that is asked for.
    juce::String getParameterName (int i) override  { return param (i).getName (1024); }
    float getParameter (int i) override             { return param (i).getValue(); }
    // setValueNotifyingHost also tells the processor's listeners, so values set here reach
    // onParameterReported as well.
    void setParameter (int i, float v) override     { param (i).setValueNotifyingHost (v); }
    juce::String getParameterText (int i) override  { return param (i).getCurrentValueAsText(); }

    juce::String getParameterId (int i) override
    {
        // Only parameters hosted from the plug-in carry a VST3 id. Any other parameter gets its
        // index as text, for example "7" for index 7.
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&param (i)))
            return hosted->getParameterID();

        return juce::String (i);
    }
    std::optional<float> getParameterDefault (int i) override { return param (i).getDefaultValue(); }

    int getNumPrograms() override                   { return instance->getNumPrograms(); }
    juce::String getProgramName (int i) override    { return instance->getProgramName (i); }
    int getCurrentProgram() override                { return instance->getCurrentProgram(); }
    void setCurrentProgram (int i) override         { instance->setCurrentProgram (i); }

    void setTempo (double bpm) override             { tempo = bpm; }

    void prepare (double sampleRate, int maxBlockSize) override
    {
        // Releasing first lets prepare be called again with a new rate or block size.
        instance->releaseResources();
        instance->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
        instance->prepareToPlay (sampleRate, maxBlockSize);
    }

    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) override
    {
        // processBlock takes a non-const MidiBuffer that the plug-in may change, so it gets a copy
        // of the caller's events.
        juce::MidiBuffer events (midi);
        // Clearing means any channel the plug-in leaves untouched comes out silent, and no stale
        // input is fed into the plug-in.
        buffer.clear();
        instance->processBlock (buffer, events);
    }

    juce::MemoryBlock getState() override
    {
        juce::MemoryBlock hostState, component;
        instance->getStateInformation (hostState);

        // If the host's data is not a JUCE binary XML record, or has no "IComponent" child,
        // component stays empty.
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* c = xml->getChildByName ("IComponent"))
                component.fromBase64Encoding (c->getAllSubText());

        return component;
    }

    void setState (const juce::MemoryBlock& state) override
    {
        // The record built here holds only the component stream; no controller entry goes with it.
        juce::XmlElement xml ("VST3PluginState");
        xml.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());

        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (xml, hostState);
        instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
    }

    std::unique_ptr<juce::Component> createEditorView() override
    {
        // The caller owns the editor. It is null when the plug-in has no editor.
        return std::unique_ptr<juce::Component> (instance->createEditorIfNeeded());
    }

private:
    // index follows the order of getParameters(), the same list that getNumParameters counts. This
    // runs on whatever thread the plug-in reports from.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (onParameterReported)
            onParameterReported (index, value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // Only the tempo and a fixed 4/4 are filled in; the other position fields stay unset.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (tempo.load());
        info.setTimeSignature (TimeSignature { 4, 4 });
        return info;
    }

    // i indexes the instance's parameter list in the order the getParameter* methods use.
    juce::AudioProcessorParameter& param (int i)    { return *instance->getParameters()[i]; }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
    // Atomic because setTempo runs on the message thread while getPosition is called from inside
    // processBlock.
    std::atomic<double> tempo { 120.0 };
};
}

std::unique_ptr<LoadedPlugin> loadVst3Plugin (const juce::File& bundle, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    // found receives one description for each plug-in class in the bundle.
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "No VST3 plug-in in " + bundle.getFullPathName();
        return nullptr;
    }

    // Only the first class is used. 44100 Hz and 512 samples are starting values; prepare
    // announces the real ones later.
    auto instance = format.createInstanceFromDescription (*found[0], 44100.0, 512, error);
    // error has already been filled in by createInstanceFromDescription.
    if (instance == nullptr)
        return nullptr;

    // Stereo out; the unused input bus stays as the plug-in declares it.
    instance->enableAllBuses();
    return std::make_unique<HostedVst3> (std::move (instance), *found[0]);
}
