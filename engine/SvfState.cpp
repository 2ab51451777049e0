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

float SvfState::angle (float c, float sampleRate) const noexcept
{
    auto q = c * c;
    auto offset = 0.0f;

    if (keyTrack)
    {
        q = noteFreq[keyNote & 127] * (q + 0.02f) * 0.06f;
        offset = -100.0f;
    }

    const auto fc = std::min (q * 8000.0f + 25.0f + offset, 8000.0f);
    return fc * 0.5f * 3.1415927f / sampleRate;
}

void SvfState::designWith (float w, float tangent, float resonance) noexcept
{
    tanArgument = w;
    g = tangent;
    k = 2.0f - 2.0f * resonance * 0.992f;
    a1 = 1.0f / ((g + k) * g + 1.0f);
    a2 = g * a1;
    a3 = g * a2;
}

void SvfState::setKeyNote (int newNote) noexcept
{
    keyNote = std::clamp (newNote - 48, 0, 127);
}
