#pragma once

#include <cstdint>
#include <immintrin.h>

// Plays a stored waveform in an endless loop at a pitch derived from a MIDI note, with linear
// interpolation, a movable loop window (the pulse width), linear glide in hertz, octave range,
// fine tune, pitch bend, master pitch and an LFO pitch factor.
class TableOscillator
{
public:
    enum TableType : int32_t { noTable = -1, noise = 0, pulse = 1, saw = 2 };

    TableOscillator() noexcept;

    // The table must hold length + 1 readable floats (the last one a guard equal to the first).
    // A null table, a zero length or a window that is shorter than 2 or longer than the table
    // leaves the oscillator stopped.
    void setTable (const float* data, uint64_t length, int32_t type, uint64_t windowLength) noexcept;
    void stop() noexcept                    { stopped = true; }
    int32_t getType() const noexcept        { return tableType; }
    bool isStopped() const noexcept         { return stopped; }

    // Rate at which process() is called; sets the factor that turns hertz into table steps.
    void setOscillatorRate (float rate) noexcept;

    // One tick. Inline: it runs eight times per voice and output sample.
    float process() noexcept;
    // count ticks, out[k] = the k-th tick's value times gain: the read position stays in a
    // register across the run.
    void processRun (float* out, int count, float gain) noexcept;

    // The reads of four ticks of an oscillator that neither glides nor is stopped, from read
    // position p, which it advances by step (what increment holds then) per tick: the positions
    // one after the other, the four interpolations side by side; element k = what the k-th
    // process() would return. For a caller that keeps the position in a register across many
    // samples and hands it back (readPos and output) at the end.
    __m128 readFour (double& p, double step) const noexcept;

    // readFour of oscillators a and b at once, their positions side by side in pair ({a's,
    // b's}), which it advances by steps ({a's, b's}) per tick: element k of mix = a's k-th tick
    // times levels[0] plus b's times levels[1] (levels = {a's, b's, a's, b's}), lastTwo = the
    // ticks 2 and 3 of both as {a2, b2, a3, b3}. False, with nothing changed, where a position
    // would leave its window: readFour, one oscillator at a time, brings it back.
    static bool mixFour (const TableOscillator& a, const TableOscillator& b, __m128d& pair, __m128d steps,
                         __m128 levels, __m128& mix, __m128& lastTwo) noexcept;

    void setNote (int newNote) noexcept;
    void setRange (int semitones, float tune) noexcept;
    void setBend (float newBend) noexcept       { bend = newBend; bendRange = 2; updateOffsets(); }
    void setFine (float newFine) noexcept       { fine = newFine; updateOffsets(); }
    void setMasterPitch (float x) noexcept      { masterFactor = x / noteFreq[12] + 1.0f; }
    void setLfoPitch (float x) noexcept         { lfoFactor = lfoFactorFor (x); }
    float lfoFactorFor (float x) const noexcept { return x / noteFreq[12] + 1.0f; }
    void setPulseWidth (float pw) noexcept;
    void setGlideTime (float x) noexcept;
    float setGlideTarget (float hz) noexcept;
    float glideStep() noexcept;
    void resetGlide() noexcept                  { glideCurrent = 0.0f; glideTarget = 0.0f; }
    void restart() noexcept                     { readPos = 0.0; output = 0.0f; }
    void updatePitch() noexcept;

    // updatePitch for an oscillator that does not glide, reading only the offsets that the
    // setters and updatePitch keep current: the engine's per-sample LFO update.
    void followLfo() noexcept    { setFrequency (frequencyFor (lfoFactor)); }
    // The increment followLfo sets for LFO factor x, leaving the read position alone: for a
    // caller that tunes a run of samples ahead, which a falling pitch's restart (readPos) would
    // not allow.
    double incrementFor (float x) const noexcept    { return incrementOf (frequencyFor (x)); }

    float noteFreq[128];
    const float* table = nullptr;
    int32_t tableType = noTable;
    float output = 0.0f;
    bool stopped = false;
    uint64_t loopStart = ~(uint64_t) 0;
    uint64_t loopEnd = 0;
    float glideTarget = 0.0f;
    float oscRate = 44100.0f;
    float rateFactor = 0.0917341485619545f;
    float glideCurrent = 0.0f;
    double readPos = 0.0;
    uint64_t windowLast = 0;
    uint64_t tableLength = 0;
    float glideTime = 0.0f;
    float glideStepSize = 0.0f;
    float pulseWidth = 0.0f;
    int32_t note = 0;
    int32_t previousNote = 0;
    float tuneFactor = 1.0f;
    float lfoFactor = 1.0f;
    float masterFactor = 1.0f;
    float fine = 0.0f;
    int32_t rangeOffset = 0;
    float bend = 0.0f;
    float bendDelta = 0.0f;
    float fineDelta = 0.0f;
    int32_t bendRange = 2;
    double increment = 0.0;
    float tunedNoteFreq = 0.0f;   // noteFreq of note and range, times tuneFactor: the pitch before glide

private:
    // One tick's read from position p, which it then moves on by step: the wrap into the window
    // (end, last: loopEnd and windowLast) and the interpolation.
    float tickAt (double& p, double step, double end, double last) const noexcept;
    // The loop window (loopStart, loopEnd) for the pulse width, whenever that changes.
    void updateWindow() noexcept;
    // bendDelta, fineDelta and tunedNoteFreq from note, range, bend and fine tune.
    void updateOffsets() noexcept;
    float frequencyFor (float x) const noexcept    { return tunedNoteFreq * x * masterFactor + bendDelta + fineDelta; }
    // The increment for frequency f, held inside the playable range.
    double incrementOf (float f) const noexcept;
    // Sets it, and restarts a falling pitch at the window's end.
    void setFrequency (float f) noexcept;
};

inline float TableOscillator::tickAt (double& p, double step, double end, double last) const noexcept
{
    // Only the end of the window is enforced: a position below its start plays on up the table.
    while (p >= end)
        p -= last;

    // A falling pitch (reachable only through bends that wrap round the note table) runs
    // backwards; keep it inside the window instead of reading before the table.
    while (p < 0.0)
        p += last;

    const auto i = (int64_t) p;
    const auto y = table[i] + (float) ((p - (double) i) * (double) (table[i + 1] - table[i]));
    p += step;
    return y;
}

inline float TableOscillator::process() noexcept
{
    if (stopped)
        return 0.0f;

    if (glideTime > 0.0f)
    {
        updatePitch();
        updatePitch();
    }

    auto p = readPos;
    const auto y = tickAt (p, increment, (double) (int64_t) loopEnd, (double) (int64_t) windowLast);
    readPos = p;
    output = y;
    return y;
}

inline void TableOscillator::processRun (float* out, int count, float gain) noexcept
{
    if (stopped || glideTime > 0.0f)
    {
        for (int k = 0; k < count; ++k)
            out[k] = process() * gain;
        return;
    }

    const auto end = (double) (int64_t) loopEnd;
    const auto last = (double) (int64_t) windowLast;
    auto p = readPos;
    auto y = output;

    for (int k = 0; k < count; ++k)
    {
        y = tickAt (p, increment, end, last);
        out[k] = y * gain;
    }

    readPos = p;
    output = y;
}

inline __m128 TableOscillator::readFour (double& position, double step) const noexcept
{
    const auto end = (double) (int64_t) loopEnd;
    const auto last = (double) (int64_t) windowLast;
    auto p = position;

    // The positions stay in registers: written to memory and read back as vectors they would
    // wait for the stores to drain.
    const auto next = [&] {
        while (p >= end)
            p -= last;
        while (p < 0.0)
            p += last;

        const auto at = p;
        p += step;
        return at;
    };

    // Mostly none of the four positions leaves the window: one test for all four of them
    // instead of two per step, and the steps again one by one only where one does.
    auto p0 = p, p1 = p0 + step, p2 = p1 + step, p3 = p2 + step;
    const auto leaves = [end] (double a, double b) {
        const auto ab = _mm_unpacklo_pd (_mm_set_sd (a), _mm_set_sd (b));
        return _mm_or_pd (_mm_cmpge_pd (ab, _mm_set1_pd (end)), _mm_cmplt_pd (ab, _mm_setzero_pd()));
    };

    if (_mm_movemask_pd (_mm_or_pd (leaves (p0, p1), leaves (p2, p3))) != 0)
    {
        p0 = next(), p1 = next(), p2 = next(), p3 = next();
        position = p;
    }
    else
    {
        position = p3 + step;
    }

    // Far below 2^31: the 32-bit conversion truncates as the 64-bit one does.
    const auto pair = [this] (double at) { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (table + (int) at))); };
    const auto ab = _mm_unpacklo_ps (pair (p0), pair (p1));
    const auto cd = _mm_unpacklo_ps (pair (p2), pair (p3));
    const auto here = _mm_movelh_ps (ab, cd);
    const auto rise = _mm_sub_ps (_mm_movehl_ps (cd, ab), here);

    const auto low = _mm_unpacklo_pd (_mm_set_sd (p0), _mm_set_sd (p1));
    const auto high = _mm_unpacklo_pd (_mm_set_sd (p2), _mm_set_sd (p3));
    const auto fractionLow = _mm_sub_pd (low, _mm_cvtepi32_pd (_mm_cvttpd_epi32 (low)));
    const auto fractionHigh = _mm_sub_pd (high, _mm_cvtepi32_pd (_mm_cvttpd_epi32 (high)));
    const auto between = _mm_movelh_ps (_mm_cvtpd_ps (_mm_mul_pd (fractionLow, _mm_cvtps_pd (rise))),
                                        _mm_cvtpd_ps (_mm_mul_pd (fractionHigh, _mm_cvtps_pd (_mm_movehl_ps (rise, rise)))));
    return _mm_add_ps (here, between);
}

inline bool TableOscillator::mixFour (const TableOscillator& a, const TableOscillator& b, __m128d& pair, __m128d steps,
                                      __m128 levels, __m128& mix, __m128& lastTwo) noexcept
{
    const auto p0 = pair;
    const auto p1 = _mm_add_pd (p0, steps);
    const auto p2 = _mm_add_pd (p1, steps);
    const auto p3 = _mm_add_pd (p2, steps);

    // Each oscillator's positions move one way: its first and last tell whether one leaves.
    const auto end = _mm_set_pd ((double) (int64_t) b.loopEnd, (double) (int64_t) a.loopEnd);
    const auto leaves = [end] (__m128d p) { return _mm_or_pd (_mm_cmpge_pd (p, end), _mm_cmplt_pd (p, _mm_setzero_pd())); };
    if (_mm_movemask_pd (_mm_or_pd (leaves (p0), leaves (p3))) != 0)
        return false;

    pair = _mm_add_pd (p3, steps);

    // Ticks k and k + 1 of both: {a's, b's, a's, b's} of the point at each position and the rise
    // to the next, the fraction from the same truncation the index takes.
    const auto two = [&a, &b] (__m128d pk, __m128d pl) {
        const auto ik = _mm_cvttpd_epi32 (pk), il = _mm_cvttpd_epi32 (pl);
        const auto fk = _mm_sub_pd (pk, _mm_cvtepi32_pd (ik)), fl = _mm_sub_pd (pl, _mm_cvtepi32_pd (il));
        const auto points = [&a, &b] (__m128i i) {
            const auto both = _mm_cvtsi128_si64 (i);
            const auto at = [] (const float* t, int n) { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (t + n))); };
            return _mm_movelh_ps (at (a.table, (int) both), at (b.table, (int) (both >> 32)));
        };
        const auto k = points (ik), l = points (il);
        const auto here = _mm_shuffle_ps (k, l, _MM_SHUFFLE (2, 0, 2, 0));
        const auto rise = _mm_sub_ps (_mm_shuffle_ps (k, l, _MM_SHUFFLE (3, 1, 3, 1)), here);
        const auto between = _mm_movelh_ps (_mm_cvtpd_ps (_mm_mul_pd (fk, _mm_cvtps_pd (rise))),
                                            _mm_cvtpd_ps (_mm_mul_pd (fl, _mm_cvtps_pd (_mm_movehl_ps (rise, rise)))));
        return _mm_add_ps (here, between);
    };

    const auto first = two (p0, p1);
    lastTwo = two (p2, p3);

    const auto low = _mm_mul_ps (first, levels), high = _mm_mul_ps (lastTwo, levels);
    mix = _mm_add_ps (_mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0)), _mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1)));
    return true;
}

inline double TableOscillator::incrementOf (float f) const noexcept
{
    // Bounded on both sides (and a NaN mapped to the bottom) so that the read position can
    // always be brought back into the table in a step or two.
    const auto top = noteFreq[127];
    if (! (f > -top))
        f = -top;
    if (f > top)
        f = top;

    return (double) rateFactor * (double) f * 0.08333333333333333;
}

inline void TableOscillator::setFrequency (float f) noexcept
{
    increment = incrementOf (f);

    if (increment < 0.0 && readPos == 0.0)
        readPos = (double) windowLast + increment;
}

inline void TableOscillator::updateWindow() noexcept
{
    // Every position and length here lies far below 2^63, so the conversions go through the
    // signed type, which the processor converts in one instruction.
    const auto s = (uint64_t) (int64_t) ((float) (int64_t) (tableLength - windowLast) * pulseWidth);
    const auto e = windowLast + s;

    if (s < e && e != 0)
    {
        loopStart = s;
        loopEnd = e;
    }
}
