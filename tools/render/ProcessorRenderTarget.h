#pragma once

#include "RenderTarget.h"

#include <memory>

class Zanthor_kyxAudioProcessor;
struct ProgramRecord;

// The plug-in processor as a render target, driven through its own block callback exactly as a
// host drives it: parameters as host values, MIDI with each block (applied before the block's
// first sample), the tempo through a play head. It lives on a temporary data folder of its own,
// so a render never reads or writes the user's banks, settings or MIDI map.
class ProcessorRenderTarget final : public RenderTarget
{
public:
    ProcessorRenderTarget (double sampleRate, int blockSize);
    ~ProcessorRenderTarget() override;

    // Makes a program the current sound through the processor's own program application.
    void applyProgram (const ProgramRecord& program);

    // The step of every parameter as the processor holds it now.
    std::vector<std::pair<int, int>> currentSteps() const;

    void setParameter (int index, int step) override;
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm) override;

private:
    struct TempoPlayHead;

    juce::File dataFolder;
    std::unique_ptr<TempoPlayHead> playHead;
    std::unique_ptr<Zanthor_kyxAudioProcessor> processor;
    juce::MidiBuffer blockMidi;
};
