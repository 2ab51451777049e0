/*
 * Gathers the events of every track of a MIDI file into one list, ordered by sample position at
 * the given rate. Also reads a MIDI file from disk, returning error text on failure.
 */
#include "MidiSchedule.h"

#include <algorithm>
#include <cmath>

std::vector<TimedMidi> scheduleMidiFile (const juce::MidiFile& file, double sampleRate)
{
    // The conversion changes timestamps in place, so it works on a copy.
    juce::MidiFile timed (file);
    timed.convertTimestampTicksToSeconds();

    std::vector<TimedMidi> events;
    for (int t = 0; t < timed.getNumTracks(); ++t)
    {
        for (const auto* holder : *timed.getTrack (t))
        {
            const auto& m = holder->message;
            // Meta events are dropped, except tempo events; the tempo is already applied in the
            // conversion to seconds.
            if (m.isMetaEvent() && ! m.isTempoMetaEvent())
                continue;

            const double seconds = std::max (0.0, m.getTimeStamp());
            // Rounds to the nearest sample: 0.5 s at 44100 Hz becomes 22050.
            events.push_back ({ (juce::int64) std::floor (seconds * sampleRate + 0.5), m });
        }
    }

    // The stable sort keeps events at the same sample in track order, and within a track in file
    // order.
    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedMidi& a, const TimedMidi& b) { return a.samplePosition < b.samplePosition; });
    return events;
}

juce::String readMidiFile (const juce::File& source, juce::MidiFile& result)
{
    if (! source.existsAsFile())
        return "cannot read MIDI file " + source.getFullPathName() + ": no such file";

    juce::FileInputStream in (source);
    if (! in.openedOk())
        return "cannot read MIDI file " + source.getFullPathName() + ": " + in.getStatus().getErrorMessage();

    result.clear();
    // true asks JUCE to add matching note-offs for the notes it reads.
    if (! result.readFrom (in, true))
        return "cannot read MIDI file " + source.getFullPathName() + ": not a valid standard MIDI file";
    // An empty string means success.
    return {};
}
