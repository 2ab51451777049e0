#include "SvfState.h"

#include "NoteFrequencies.h"

#include <algorithm>
#include <cmath>

SvfState::SvfState() noexcept
{
    fillNoteFreq (noteFreq);
}

void SvfState::setCoefficients (float c, float resonance, float sampleRate) noexcept
{
    // A settled cutoff asks for the same tangent again and again.
    const auto w = angle (c, sampleRate);
    designWith (w, w != tanArgument ? std::tan (w) : g, resonance);
}

void SvfState::setKeyNote (int newNote) noexcept
{
    keyNote = std::clamp (newNote - 48, 0, 127);
}
