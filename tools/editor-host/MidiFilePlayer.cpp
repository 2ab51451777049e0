/*
 * Plays pre-scheduled MIDI events in sample time. loadMidiFilePlayer reads a file, schedules its
 * events and rounds its last timestamp to a length in samples. nextBlock then hands out each
 * block's events at their offsets and sends tempo events to onTempo. When a repeating file's end
 * falls within the block, it jumps back to the start.
 */
#include "MidiFilePlayer.h"

#include <cmath>

MidiFilePlayer::MidiFilePlayer (std::vector<TimedMidi> e, juce::int64 lengthSamples, bool shouldRepeat)
    : events (std::move (e)), length (lengthSamples), repeat (shouldRepeat && lengthSamples > 0)
{
}

void MidiFilePlayer::nextBlock (juce::MidiBuffer& block, int numSamples)
{
    int offset = 0;

    while (offset < numSamples)
    {
        const auto end = position + (numSamples - offset);
        // Example: length 1000, position 800, 512 samples. The end, 1312, wraps, so events before
        // 1001 go out at offsets 0..200; offset then becomes 200, and the remaining 312 samples
        // start the file again.
        const bool wraps = repeat && end > length;

        // Before a repeat, also the events at the very end (the last note-offs).
        const auto limit = wraps ? length + 1 : end;

        for (; next < events.size() && events[next].samplePosition < limit; ++next)
        {
            const auto& m = events[next].message;
            const auto at = offset + (int) (events[next].samplePosition - position);

            if (m.isTempoMetaEvent())
            {
                if (onTempo)
                    onTempo (60.0 / m.getTempoSecondsPerQuarterNote());
            }
            else
            {
                block.addEvent (m, at);
            }
        }

        if (! wraps)
        {
            position = end;
            return;
        }

        // The rest of the block starts the file again.
        offset += (int) (length - position);
        position = 0;
        next = 0;
    }
}

juce::String loadMidiFilePlayer (const juce::File& file, double sampleRate, bool repeat,
                                 std::unique_ptr<MidiFilePlayer>& player)
{
    juce::MidiFile midi;

    if (auto error = readMidiFile (file, midi); error.isNotEmpty())
        return error;

    auto events = scheduleMidiFile (midi, sampleRate);

    juce::MidiFile timed (midi);
    timed.convertTimestampTicksToSeconds();
    // Rounded to the nearest sample.
    const auto length = (juce::int64) std::floor (timed.getLastTimestamp() * sampleRate + 0.5);

    player = std::make_unique<MidiFilePlayer> (std::move (events), length, repeat);
    return {};
}
