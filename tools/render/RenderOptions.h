#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// What one run of zanthor-render was asked to do.
struct RenderOptions
{
    std::optional<juce::File> midiFile;          // none: play the built-in demo phrase
    double sampleRate = 44100.0;
    std::vector<std::pair<int, int>> parameters; // (parameter index, step), later entries win
    std::optional<double> tempoBpm;              // none: follow the MIDI file's tempo (120 without one)
    double tailSeconds = 2.0;                    // rendered after the last MIDI event
    juce::File output;
    std::optional<juce::File> plugin;            // none: the plug-in processor; else a built .vst3 or .so
    int blockSize = 512;                         // samples per block handed to the target
    std::optional<juce::File> bankFile;          // with `program`: the sound is that bank program
    std::optional<int> program;
    std::optional<juce::File> programFile;       // the sound is this program file
    bool showHelp = false;
};

struct ParsedOptions
{
    RenderOptions options;
    juce::String error;   // empty when the command line was valid

    bool ok() const { return error.isEmpty(); }
};

// Parses the arguments that follow the program name. Never throws; any problem comes back
// as one message that names the offending option or value.
ParsedOptions parseRenderOptions (const juce::StringArray& args, const juce::File& workingDirectory);

juce::String renderUsage();
