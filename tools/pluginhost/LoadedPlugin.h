#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <optional>

// A deliverable loaded from its file (a .vst3 bundle or a VST2-compatible .so) and driven
// through its own plug-in interface, the way a host drives it. Message thread only, apart
// from process(), which the caller may run on any one thread at a time.
class LoadedPlugin
{
public:
    virtual ~LoadedPlugin() = default;

    virtual juce::String getName() = 0;
    virtual juce::String getVendor() = 0;
    // "Instrument|Synth" style for VST3; "Synth", "Effect", ... for VST2.
    virtual juce::String getCategory() = 0;
    virtual bool acceptsMidi() = 0;
    virtual int getNumInputChannels() = 0;
    virtual int getNumOutputChannels() = 0;

    // All parameters the plug-in shows, its own first (VST3 adds framework ones after them).
    virtual int getNumParameters() = 0;
    virtual juce::String getParameterName (int index) = 0;
    virtual float getParameter (int index) = 0;
    virtual void setParameter (int index, float value) = 0;
    virtual juce::String getParameterText (int index) = 0;
    // The id the host knows the parameter by: the VST3 parameter id, or for VST2, which has
    // none, the index.
    virtual juce::String getParameterId (int index) = 0;
    // The default that a host's reset gesture puts back, as the plug-in reports it: the VST3
    // controller's default normalised value. The VST2 interface carries none (hosts take the value
    // at load).
    virtual std::optional<float> getParameterDefault (int index) = 0;

    virtual int getNumPrograms() = 0;
    virtual juce::String getProgramName (int index) = 0;
    virtual int getCurrentProgram() = 0;
    virtual void setCurrentProgram (int index) = 0;

    // The tempo the host reports to the plug-in (120 BPM until set).
    virtual void setTempo (double bpm) = 0;

    // Announces the rate and the largest block, and starts processing.
    virtual void prepare (double sampleRate, int maxBlockSize) = 0;
    // Renders buffer.getNumSamples() samples into every channel of buffer (which must have
    // getNumOutputChannels() channels); midi positions are sample offsets into the block.
    virtual void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) = 0;

    // The state exactly as the plug-in hands it to a host project: the VST2 chunk, or the
    // VST3 component's stream.
    virtual juce::MemoryBlock getState() = 0;
    virtual void setState (const juce::MemoryBlock& state) = 0;

    // The plug-in's window, to be placed in a component of the host: at its own size, it opens the
    // plug-in's editor and closes it again when it goes. It must go before the plug-in. Without a
    // display the editor is made but put on no desktop, as a headless host would.
    virtual std::unique_ptr<juce::Component> createEditorView() = 0;

    // Told of every parameter value the plug-in reports to its host (index, normalised value),
    // on whatever thread the plug-in reports it. Set it before the plug-in runs.
    std::function<void (int index, float value)> onParameterReported;
};

// Picks the format by the file: a directory ending in .vst3 or a shared library.
// Returns nullptr and sets error when the file cannot be loaded as either.
std::unique_ptr<LoadedPlugin> loadPlugin (const juce::File& file, juce::String& error);

std::unique_ptr<LoadedPlugin> loadVst3Plugin (const juce::File& bundle, juce::String& error);
std::unique_ptr<LoadedPlugin> loadVst2Plugin (const juce::File& library, juce::String& error);
