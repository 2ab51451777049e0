/*
 * Handles the setup and pitch side of the oscillator that process() in the header plays from.
 * setNote and setRange aim the glide at the note-table entry for note plus rangeOffset.
 * updatePitch refreshes the bend, fine and tuned offsets through updateOffsets, then combines the
 * glided or tuned frequency with the LFO and master factors and hands the result to setFrequency.
 * A zero glideTarget means nothing has glided since the last reset, so the next target is taken at
 * once. setPulseWidth moves the window only after a setTable call has succeeded.
 */
#include "TableOscillator.h"

#include "Denormals.h"
#include "NoteFrequencies.h"

#include <cmath>

TableOscillator::TableOscillator() noexcept
{
    fillNoteFreq (noteFreq);
}

void TableOscillator::setTable (const float* data, uint64_t length, int32_t type, uint64_t windowLength) noexcept
{
    // Stopping first means any rejected call leaves the oscillator silent.
    stopped = true;

    // A one-sample window could never be left by the wrap in process().
    if (data == nullptr || length == 0 || windowLength < 2 || windowLength > length)
        return;

    windowLast = windowLength - 1;
    loopEnd = windowLast;
    pulseWidth = 0.0f;
    tableType = type;
    table = data;
    tableLength = length;
    readPos = 0.0;
    output = 0.0f;
    loopStart = 0;
    stopped = false;
}

void TableOscillator::setOscillatorRate (float rate) noexcept
{
    oscRate = rate;
    rateFactor = (float) (4045.476 / (double) rate);
}

void TableOscillator::setPulseWidth (float pw) noexcept
{
    // The window must stay inside the table whatever step reaches us.
    if (! stopped)
    {
        // Clamped to 0..1; a NaN fails pw > 0 and becomes 0.
        pulseWidth = pw > 0.0f ? (pw < 1.0f ? pw : 1.0f) : 0.0f;
        updateWindow();
    }
}

void TableOscillator::updateOffsets() noexcept
{
    const auto base = note + rangeOffset;
    const auto idx = noteTableIndex (base);

    if (bend == 0.0f)
        bendDelta = 0.0f;
    else if (bend > 0.0f)
        bendDelta = bend * noteFreq[noteTableIndex (base + bendRange)] - bend * noteFreq[idx];
    else
        bendDelta = (-bend) * noteFreq[noteTableIndex (base - bendRange)] - (-bend) * noteFreq[idx];

    const auto f3 = fine * fine * fine;
    // For fine 1, f3 is 1 and c is 12, so fineDelta is the gap to the entry 12 above times 1.029.
    // Any fine below 0.5, negative ones included, keeps c under 2 and scales the gap to the entry
    // 12 above by f3.
    const auto c = (int) (f3 * 12.0f + 0.5f);

    if (c < 2)
        fineDelta = (noteFreq[(idx + 12) & 127] - noteFreq[idx]) * f3;
    else
        fineDelta = (noteFreq[(idx + c) & 127] - noteFreq[idx]) * (fine * 0.029f + 1.0f);

    tunedNoteFreq = noteFreq[idx] * tuneFactor;
}

void TableOscillator::updatePitch() noexcept
{
    updateOffsets();

    // Each call with glide advances glideCurrent by one step, so process(), which calls this twice
    // per tick, glides two steps per tick.
    const auto f = glideTime > 0.0f ? glideStep() * tuneFactor : tunedNoteFreq;
    setFrequency (f * lfoFactor * masterFactor + bendDelta + fineDelta);
}

void TableOscillator::setRange (int semitones, float tune) noexcept
{
    rangeOffset = semitones + 1;
    tuneFactor = tune / noteFreq[12] + 1.0f;
    updateOffsets();

    // Without glide, the new tunedNoteFreq takes effect only at the next updatePitch or followLfo.
    if (glideTime > 0.0f)
    {
        setGlideTarget (noteFreq[noteTableIndex (note + rangeOffset)]);
        updatePitch();
    }
}

void TableOscillator::setNote (int newNote) noexcept
{
    // Without glide every note restarts the phase; with glide the phase runs on.
    if (glideTime == 0.0f)
        readPos = 0.0;

    previousNote = note;
    note = newNote;
    setGlideTarget (noteFreq[noteTableIndex (newNote + rangeOffset)]);
    updatePitch();
}

void TableOscillator::setGlideTime (float x) noexcept
{
    glideTime = x * x;

    if (glideTime == 0.0f)
    {
        glideCurrent = 0.0f;
        glideTarget = 0.0f;
    }
}

float TableOscillator::setGlideTarget (float hz) noexcept
{
    const auto distance = glideCurrent != 0.0f ? std::abs (hz - glideCurrent) : 0.0f;

    if (glideTarget == 0.0f)
    {
        // No glide since the last reset: jump straight to the new pitch.
        glideCurrent = hz;
        glideTarget = hz;
    }
    else
    {
        glideTarget = hz;

        // The glide covers the distance in glideTime * oscRate calls. For example, 100 Hz with
        // glideTime 0.25 at 44100 gives 100 / 11025, about 0.00907 Hz per call.
        if (glideTime > 0.0f)
            glideStepSize = distance / (glideTime * oscRate);
    }

    return glideStep();
}

float TableOscillator::glideStep() noexcept
{
    if (glideTime == 0.0f)
        return flushTiny (glideTarget);

    auto c = glideCurrent;

    // An addition that passes the target is taken back by the second test, so c stays within one
    // step of the target.
    if (c != glideTarget)
    {
        if (c < glideTarget)
            c += glideStepSize;

        if (c > glideTarget)
            c -= glideStepSize;
    }

    c = flushTiny (c);
    glideCurrent = c;
    return c;
}
