#pragma once

#include <MidiSchedule.h>

#include <functional>
#include <vector>

// Plays a scheduled MIDI file block by block on the host's sample clock, once or over and over.
// Tempo changes go to onTempo instead of into the block. Audio thread only, after construction.
class MidiFilePlayer
{
public:
    // `lengthSamples` is where a repeat starts again: the end of the file's longest track. A file
    // without length (every event at its start) is played once even when asked to repeat, since
    // repeating it would send all its events again with every block.
    MidiFilePlayer (std::vector<TimedMidi> events, juce::int64 lengthSamples, bool repeat);

    // The events of the next numSamples samples, at their offsets within the block.
    void nextBlock (juce::MidiBuffer& block, int numSamples);

    std::function<void (double bpm)> onTempo;

    bool isRepeating() const noexcept    { return repeat; }

private:
    std::vector<TimedMidi> events;
    juce::int64 length;
    bool repeat;
    juce::int64 position = 0;
    size_t next = 0;
};

// Reads and schedules a standard MIDI file for the player. Returns an error message, or an
// empty string.
juce::String loadMidiFilePlayer (const juce::File& file, double sampleRate, bool repeat,
                                 std::unique_ptr<MidiFilePlayer>& player);
