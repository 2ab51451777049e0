#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The sound source that zanthor-render drives: the bare engine, and later the plug-in
// processor or a built plug-in. The renderer pushes every parameter before the first block,
// then asks for consecutive blocks.
class RenderTarget
{
public:
    virtual ~RenderTarget() = default;

    // Step 0..max of parameter `index` (a row of parameterTable).
    virtual void setParameter (int index, int step) = 0;

    // Renders buffer.getNumSamples() samples into every channel of `buffer` (2 channels). Each
    // event of `midi` sits at its sample offset within this block; `tempoBpm` is the host tempo.
    virtual void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm) = 0;
};
