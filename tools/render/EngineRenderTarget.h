#pragma once

#include "RenderTarget.h"

#include <memory>

class ZanthorSynth;

// The bare engine as a render target: MIDI takes effect on its exact sample, and the
// engine's mono sample goes to both channels.
class EngineRenderTarget final : public RenderTarget
{
public:
    explicit EngineRenderTarget (double sampleRate);
    ~EngineRenderTarget() override;

    void setParameter (int index, int step) override;
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm) override;

private:
    void handleMidi (const juce::MidiMessage& m);

    std::unique_ptr<ZanthorSynth> synth;
    bool sustainDown = false;
};
