#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// One MIDI event placed on the output's sample clock.
struct TimedMidi
{
    juce::int64 samplePosition;
    juce::MidiMessage message;
};

// Every event of every track (tempo changes included, other meta events left out), on the
// sample nearest to its time, in time order; events at the same sample keep the file's order
// (track by track, then within the track).
std::vector<TimedMidi> scheduleMidiFile (const juce::MidiFile& file, double sampleRate);

// Reads a standard MIDI file. Returns an error message naming the problem, or an empty string.
juce::String readMidiFile (const juce::File& source, juce::MidiFile& result);
