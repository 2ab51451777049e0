/*
 * Loads a built plug-in as a render target and prepares it before handing it over. A plug-in with
 * fewer than numParameters parameters or without exactly two outputs is refused. Steps become
 * normalised values, and each block sets the tempo before processing.
 */
#include "PluginRenderTarget.h"

#include <params/ParameterTable.h>

std::unique_ptr<PluginRenderTarget> PluginRenderTarget::load (const juce::File& file, double sampleRate,
                                                              int maxBlockSize, juce::String& error)
{
    auto plugin = loadPlugin (file, error);
    if (plugin == nullptr)
        return nullptr;

    // setParameter indexes the plug-in's parameters by parameterTable row, so every row must exist
    // on the plug-in.
    if (plugin->getNumParameters() < numParameters || plugin->getNumOutputChannels() != 2)
    {
        error = file.getFullPathName() + " is not a Zanthor-kyx build (" + plugin->getName() + ")";
        return nullptr;
    }

    plugin->prepare (sampleRate, maxBlockSize);
    return std::unique_ptr<PluginRenderTarget> (new PluginRenderTarget (std::move (plugin)));
}

void PluginRenderTarget::setParameter (int index, int step)
{
    plugin->setParameter (index, valueFromStep (parameterTable[index].max, step));
}

void PluginRenderTarget::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm)
{
    plugin->setTempo (tempoBpm);
    plugin->process (buffer, midi);
}
