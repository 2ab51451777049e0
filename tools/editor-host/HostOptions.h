#pragma once

#include <juce_core/juce_core.h>

// What zanthor-host was asked to do, from its command line.
struct HostOptions
{
    juce::File plugin, screenshot, midiFile;
    int zoom = -1;
    int afterMs = 2000;
    double cpuReportSeconds = 0.0;
    bool midiLoop = false;
    bool printParameters = false;
    bool noEditor = false;
};

struct ParsedHostOptions
{
    HostOptions options;
    juce::String error;

    bool ok() const    { return error.isEmpty(); }
};

extern const char* const hostUsage;

// Relative paths are taken from `workingFolder`.
ParsedHostOptions parseHostOptions (const juce::StringArray& args, const juce::File& workingFolder);
