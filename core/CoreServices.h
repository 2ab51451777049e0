#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// What the processor takes from the world outside: where its files live, the wall clock and
// where the lines that it logs go. Tests replace all three.
struct CoreServices
{
    juce::String dataFolder;                     // ends with the separator
    std::function<juce::int64()> clockMs;
    std::function<void (const juce::String&)> log;

    // The user's application-data folder + "Orvalis/Zanthor-kyx/", the system clock, the
    // framework's logger (the host's standard error unless the host installs one).
    static CoreServices system();
    static juce::String defaultDataFolder();
};
