#include "ProcessorRenderTarget.h"

#include <core/PluginProcessor.h>

struct ProcessorRenderTarget::TempoPlayHead final : juce::AudioPlayHead
{
    double bpm = 120.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }
};

ProcessorRenderTarget::ProcessorRenderTarget (double sampleRate, int blockSize)
    : dataFolder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zanthor-render-" + juce::Uuid().toString())),
      playHead (std::make_unique<TempoPlayHead>())
{
    dataFolder.createDirectory();

    // No factory bank in a fresh folder: the processor starts on the init program, and its
    // warning about that goes nowhere.
    processor = std::make_unique<Zanthor_kyxAudioProcessor> (
        CoreServices { dataFolder.getFullPathName() + "/", nullptr, nullptr });
    processor->setPlayHead (playHead.get());
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
}

ProcessorRenderTarget::~ProcessorRenderTarget()
{
    processor->releaseResources();
    processor.reset();   // writes its settings and map into the folder, which goes next
    dataFolder.deleteRecursively();
}

void ProcessorRenderTarget::applyProgram (const ProgramRecord& program)
{
    processor->applyProgram (program);
}

std::vector<std::pair<int, int>> ProcessorRenderTarget::currentSteps() const
{
    std::vector<std::pair<int, int>> steps;

    for (int i = 0; i < numParameters; ++i)
        steps.emplace_back (i, processor->params[i]->getIntValue());

    return steps;
}

void ProcessorRenderTarget::setParameter (int index, int step)
{
    // As a host sets it; the next block pushes the step into the engine.
    processor->params[index]->setValueNotifyingHost (valueFromStep (parameterTable[index].max, step));
}

void ProcessorRenderTarget::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm)
{
    playHead->bpm = tempoBpm;
    blockMidi = midi;
    processor->processBlock (buffer, blockMidi);
}
