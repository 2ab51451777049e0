#pragma once

#include "RenderTarget.h"

#include <tools/pluginhost/LoadedPlugin.h>

// A built deliverable as a render target, loaded from its file the way the test host loads
// it. Parameters go through the plug-in's host parameters as steps / max; MIDI goes in with
// each block, where the plug-in applies the whole block's MIDI before its first sample.
class PluginRenderTarget final : public RenderTarget
{
public:
    // Null, with error set, when the file does not load as a plug-in.
    static std::unique_ptr<PluginRenderTarget> load (const juce::File& file, double sampleRate, int maxBlockSize,
                                                     juce::String& error);

    void setParameter (int index, int step) override;
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm) override;

private:
    explicit PluginRenderTarget (std::unique_ptr<LoadedPlugin> p) : plugin (std::move (p)) {}

    std::unique_ptr<LoadedPlugin> plugin;
};
