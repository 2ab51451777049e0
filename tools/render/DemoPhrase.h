#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

// The phrase zanthor-render plays when it is given no MIDI file: four bars at 120 BPM of pad
// chords held with the sustain pedal, a bass line and a lead with a pitch-wheel scoop and a
// vibrato, about 8 seconds.
juce::MidiFile makeDemoPhrase();

// The sound the phrase is written for, as (parameter index, step) pairs applied over the
// defaults; a --param option still wins over them.
std::vector<std::pair<int, int>> demoPatch();
