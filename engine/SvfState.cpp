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
    auto q = c * c;
    auto offset = 0.0f;

    if (keyTrack)
    {
        q = noteFreq[keyNote & 127] * (q + 0.02f) * 0.06f;
        offset = -100.0f;
    }

    const auto fc = std::min (q * 8000.0f + 25.0f + offset, 8000.0f);

    g = std::tan (fc * 0.5f * 3.1415927f / sampleRate);
    k = 2.0f - 2.0f * resonance * 0.992f;
    a1 = 1.0f / ((g + k) * g + 1.0f);
    a2 = g * a1;
    a3 = g * a2;
}

float SvfState::process (float x, int filterType) noexcept
{
    float w1 = 0.0f, w2 = 0.0f;

    for (int pass = 0; pass < 2; ++pass)
    {
        const auto w3 = x - ic2eq;
        w1 = a1 * ic1eq + a2 * w3;
        w2 = ic2eq + a2 * ic1eq + a3 * w3;
        ic1eq = 2.0f * w1 - ic1eq;
        ic2eq = 2.0f * w2 - ic2eq;
    }

    switch (filterType)
    {
        case 1:  return w1;
        case 2:  return x - k * w1 - w2;
        default: return w2;
    }
}

void SvfState::setKeyNote (int newNote) noexcept
{
    keyNote = std::clamp (newNote - 48, 0, 127);
}
