#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// A 2-channel 32-bit float WAV file that appears at its target only when it is complete:
// the samples go to a temporary file beside the target, which replaces the target at finish().
class WavFileOutput
{
public:
    WavFileOutput (const juce::File& target, double sampleRate);
    ~WavFileOutput();

    // Empty when the output is open; otherwise what went wrong, naming the path.
    const juce::String& error() const { return problem; }

    bool write (const juce::AudioBuffer<float>& block);

    // Completes the file and moves it into place. Returns an error message or an empty string.
    juce::String finish();

private:
    juce::File target;
    std::unique_ptr<juce::TemporaryFile> temp;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::String problem;
};
