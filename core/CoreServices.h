#pragma once

#include "FactoryBanks.h"
#include <juce_core/juce_core.h>
#include <functional>

namespace juce { class AudioProcessorEditor; }
namespace Steinberg { class FUnknown; }
class Zanthor_kyxAudioProcessor;

// What the processor takes from the world outside: where its files live, the wall clock, where
// the lines that it logs go, the window it opens and the factory banks that the plug-in binary
// carries. Tests replace them all.
struct CoreServices
{
    juce::String dataFolder;                     // ends with the separator
    std::function<juce::int64()> clockMs;
    std::function<void (const juce::String&)> log;
    // The plug-in's window, made by the plug-in target, which links the editor; without it the
    // processor has no editor (tools and tests that need none).
    std::function<juce::AudioProcessorEditor* (Zanthor_kyxAudioProcessor&)> createEditor = nullptr;
    // None in the tools and in tests that start from init programs.
    FactoryBankArchive factoryBanks {};
    // Tells a VST3 host, through the component handler that the framework hands over, that the
    // plug-in itself moved to `program` or changed the programs' names; a VST3 host follows
    // nothing else. Set by the plug-in target, which links the VST3 interfaces; message thread.
    std::function<void (Steinberg::FUnknown* componentHandler, int program)> notifyProgramListChange = nullptr;

    // The user's application-data folder + "Orvalis/Zanthor-kyx/", the system clock, the
    // framework's logger (the host's standard error unless the host installs one).
    static CoreServices system();
    static juce::String defaultDataFolder();
};
