// How parameter steps become the engine's internal values, and the mono/poly mode switch.

#include "ZanthorSynth.h"

#include <params/ParameterTable.h>

#include <cmath>

// setParameter indexes lastValue by parameter index and reads parameterTable[index].max, so the
// engine's row count and the table's must agree or those reads run past one of them.
static_assert (ZanthorSynth::numParams == numParameters, "one engine row per parameter");

namespace
{
    // Cycle lengths of the tempo-locked LFO: 60 x the quarter notes in one cycle, 32/4 to 1/36.
    constexpr float syncDivisionLengths[18] = {
        1920.0f, 960.0f, 480.0f, 420.0f, 360.0f, 300.0f, 240.0f, 210.0f, 180.0f,
        120.0f, 60.0f, 30.0f, 24.0f, 20.0f, 15.0f, 10.0f, 7.5f, 6.6666665f
    };

    // Maps the LFO wave selector's step 0..5 to an Lfo shape, in the order the panel captions list
    // them; setParameter checks the step's range before indexing.
    constexpr int lfoShapeByStep[6] = {
        Lfo::sineOfTriangle, Lfo::sawUp, Lfo::sawDown, Lfo::square, Lfo::noise, Lfo::sampleAndHold
    };

    // Range offsets for the five range steps, 12 apart with step 2 at zero; applyRange keeps the
    // stored range for a step outside 0..4.
    constexpr int32_t rangeByStep[5] = { -24, -12, 0, 12, 24 };

    // A depth control whose middle step means exactly "no modulation".
    float centredDepth (int steps) noexcept
    {
        // Step 64 is pinned to exactly 0.5 because 64/127 is about 0.504; every other step scales
        // by 127, so 0 gives 0 and 127 gives 1.
        return steps == 64 ? 0.5f : (float) steps / 127.0f;
    }

    // A step as the 0..1 control value that the mapping below starts from.
    float controlFor (int index, int steps) noexcept
    {
        // A step equal to the row's max gives 1; for example, step 64 of a row whose max is 127
        // gives about 0.504.
        return (float) steps / (float) parameterTable[index].max;
    }

    // The filter envelope's delay in seconds for the delay control d: none below its first step.
    float filterDelaySeconds (float d) noexcept
    {
        // Squaring gives finer settings near zero: d = 0.5 gives 0.25 s and d = 1 gives 1 s. Below
        // the first step of a 127-step control the result is 0, which setParameter reads as no
        // delay.
        return d >= 1.0f / 127.0f ? d * d : 0.0f;
    }

    // Steps 0 to 2 give two voices, and steps 3 to 14 round up to the next even count (5 gives 6,
    // 6 gives 6). Any other step, including 15 and negatives, gives 16.
    int polyphonyForVoiceStep (int steps) noexcept
    {
        if (steps >= 0 && steps <= 14)
            return steps <= 2 ? 2 : steps + (steps & 1);

        return 16;
    }
}

// Step 0 only marks the bank off. Steps 1 and 2 load the saw or pulse table into every voice and
// reapply the stored range with that wave's tuning. Any other step changes nothing, but the pitch
// update below still runs.
void ZanthorSynth::selectWaveform (TableOscillator (&oscs)[numVoices], bool& off, int step, int range,
                                   bool movableWindow) noexcept
{
    if (step == 0)
    {
        // The oscillator keeps its table and phase; it is only left out of the sum.
        off = true;
    }
    else if (step == 1)
    {
        for (auto& osc : oscs)
        {
            osc.setTable (sawTable, 734, TableOscillator::saw, 734);
            osc.setRange (range, sawTune);
        }
        off = false;
    }
    else if (step == 2)
    {
        for (auto& osc : oscs)
        {
            osc.setTable (pulseTable, pulseLength, TableOscillator::pulse, 734);
            osc.setRange (range, pulseTune);
            // movableWindow is true only for oscillator 1, whose pulse takes pw1; oscillator 2's
            // pulse keeps a width of 0.
            osc.setPulseWidth (movableWindow ? pw1 : 0.0f);
        }
        off = false;
    }

    // Pitch is recomputed for every voice after any step, so a new table or range sounds at once.
    for (auto& osc : oscs)
        osc.updatePitch();
}

void ZanthorSynth::applyRange (TableOscillator (&oscs)[numVoices], int32_t& range, int step) noexcept
{
    // Every voice is retuned with the tuning that matches its current table, so a waveform
    // switched earlier keeps the right tuning when only the range moves.
    if (step >= 0 && step <= 4)
        range = rangeByStep[step];

    for (auto& osc : oscs)
    {
        osc.setRange (range, osc.getType() == TableOscillator::pulse ? pulseTune : sawTune);
        osc.updatePitch();
    }
}

void ZanthorSynth::setParameter (int index, int steps)
{
    // An out-of-range index is ignored, and a step equal to the last one taken returns before
    // anything is recomputed.
    if (index < 0 || index >= numParams || steps == lastValue[index])
        return;

    lastValue[index] = steps;
    handBackLanes();

    // d is the 0..1 control and e is its square, which gives finer settings near the bottom: d =
    // 0.5 gives e = 0.25.
    const auto d = controlFor (index, steps);
    const auto e = d * d;

    switch (index)
    {
        case 0:  volume.setTargetValue (e * 0.628f); break;
        case 1:  vol1 = d; break;
        case 2:  selectWaveform (osc1, osc1Off, steps, range1, true); break;

        case 3:
            // The width is inverted, so step 0 gives 1 and the top step gives 0. Only running
            // pulse voices take it now; the others get pw1 when selectWaveform next loads the
            // pulse table.
            pw1 = 1.0f - d;
            for (auto& osc : osc1)
                if (osc.getType() == TableOscillator::pulse && ! osc.isStopped())
                    osc.setPulseWidth (pw1);
            break;

        case 4:  applyRange (osc1, range1, steps); break;
        case 5:  vol2 = d; break;
        case 6:  selectWaveform (osc2, osc2Off, steps, range2, false); break;

        case 7:
            for (auto& osc : osc2)
            {
                osc.setFine (d);
                osc.updatePitch();
            }
            break;

        case 8:  applyRange (osc2, range2, steps); break;

        case 9:
            for (int v = 0; v < numVoices; ++v)
            {
                for (auto* osc : { &osc1[v], &osc2[v] })
                {
                    // Maps the control onto -1..1, so the middle (d = 0.5) is 0, and applies it to
                    // both oscillators of every voice.
                    osc->setMasterPitch (2.0f * d - 1.0f);
                    osc->updatePitch();
                }
            }
            break;

        case 10: noiseLevel = e; break;

        case 11:
            for (auto& env : ampEnv)
            {
                // The offset keeps a minimum attack: at step 0, t = 0.009 gives 0.00081 s; at the
                // top, t = 1.009 gives about 10.18 s.
                const auto t = e + 0.009f;
                env.attackTime = t * t * 10.0f;
                env.updateRates();
            }
            break;

        case 12:
            // Takes effect at the next note-on or time change: no rate update here.
            for (auto& env : ampEnv)
            {
                // The level is chosen from repeat as the previous step left it, before this step
                // updates repeat. Repeat becomes true only when d is below 0.001, which is step 0.
                env.sustainLevel = (! env.repeat && e < 0.001f) ? 0.0f : e;
                env.repeat = d < 0.001f;
            }
            break;

        case 13:
            for (auto& env : ampEnv)
            {
                // Decay and release share one curve, with release at 1.4 times decay (14 against
                // 10). At step 0, t = 0.000036, so decay is 0.00036 s.
                const auto t = (e + 0.006f) * (e + 0.006f);
                env.decayTime = t * 10.0f;
                env.updateRates();
                env.releaseTime = t * 14.0f;
                env.updateRates();
            }
            break;

        case 14:
            for (auto& env : filterEnv)
            {
                // e * e is d to the fourth power: d = 0.5 gives 0.0625, so 0.625 s.
                env.attackTime = e * e * 10.0f;
                env.updateRates();
            }
            break;

        case 15:
            for (auto& env : filterEnv)
            {
                env.decayTime = e * e * 10.0f;
                env.updateRates();
                env.releaseTime = e * e * 14.0f;
                env.updateRates();
            }
            break;

        case 16:
        {
            // A zero delay turns repeat on in every filter envelope and leaves delay2Samples at 0.
            // Otherwise the delay is also held in samples at the current rate: 0.25 s at 48000 Hz
            // is 12000 samples.
            delay2Seconds = filterDelaySeconds (d);
            const auto delayed = delay2Seconds > 0.0f;
            for (auto& env : filterEnv)
                env.repeat = ! delayed;

            delay2Samples = delayed ? delay2Seconds * sampleRate : 0.0f;
            break;
        }

        case 17: filterMod = centredDepth (steps); break;
        case 18: filterFreq = d; break;

        case 19:
            for (auto& filter : filters)
                filter.setResonance (d);
            filterRez = d;
            break;

        case 20:
            filterType = steps;
            for (auto& filter : filters)
                filter.setMode (steps);
            break;

        case 21:
            // Both fields take the control. When synced, setLfoRate replaces lfoRate with a
            // division length chosen from it.
            lfoRateControl = d;
            lfoRate = d;
            updateLfoRate();
            break;

        case 22:
            if (steps >= 0 && steps <= 5)
                lfo.setShape (lfoShapeByStep[steps]);
            break;

        // The cube keeps low settings fine: d = 0.5 gives 0.25, and the top gives 2.
        case 23: lfoPitch = 2.0f * d * d * d; break;
        case 24: lfoFilter = centredDepth (steps); break;
        // Glide, auto glide and the voice count all feed updateMode, which chooses mono or poly
        // play from them.
        case 25: glide = d; updateMode(); break;
        case 26: glideAuto = steps != 0; updateMode(); break;
        case 27: maxVoices = steps; updateMode(); break;
        case 28: output.setEchoAmount (d); break;
        case 29: break;   // the bend range stays two semitones
        case 30: output.setPresence (steps != 0); break;

        case 31:
            for (auto& env : ampEnv)
                env.setVelocitySensitivity (d);
            break;

        case 32:
            for (auto& env : filterEnv)
                env.setVelocitySensitivity (d);
            break;

        case 33: filterSmooth = steps != 0; break;

        case 34:
            // Steps 0 and 1 also set every filter's shape, to 2 and 0.5 respectively. Any other
            // step sets quality to 2 and leaves the shape as it was.
            if (steps == 0 || steps == 1)
            {
                for (auto& filter : filters)
                    filter.shape = steps == 0 ? 2.0f : 0.5f;
                quality = steps;
            }
            else
            {
                quality = 2;
            }
            break;

        case 35:
            for (int v = 0; v < numVoices; ++v)
            {
                filters[v].keyTrack = steps != 0;
                svf[v].keyTrack = steps != 0;
            }
            break;

        case 36:
            // The phase is cleared before the sync flag changes, so the LFO restarts from zero
            // under either timing.
            lfo.clearPhase();
            syncLfo = steps != 0;
            updateLfoRate();
            break;

        case 37: output.setBoost (d); break;

        default:
            break;
    }
}

void ZanthorSynth::partialReset() noexcept
{
    // Resets glide on voice 0's two oscillators only, then resets the voice allocator.
    osc1[0].resetGlide();
    osc2[0].resetGlide();
    voiceAllocator->reset();
}

void ZanthorSynth::updateMode() noexcept
{
    handBackLanes();

    // Any glide of 0.0001 or more means mono play. Only the first switch out of poly resets,
    // because polyModeSet marks poly. Then one voice with legato envelopes and the glide time set
    // on every voice.
    if (glide >= 0.0001f)
    {
        if (polyModeSet)
        {
            partialReset();
            polyModeSet = false;
        }

        polyphony = 1;
        voiceAllocator->setPolyphony (1);

        for (int v = 0; v < numVoices; ++v)
        {
            osc1[v].setGlideTime (glide);
            osc2[v].setGlideTime (glide);
            ampEnv[v].legato = true;
            filterEnv[v].legato = true;
        }
    }
    else
    {
        partialReset();
        // Poly play resets every time it is chosen, even when already poly. Its voice count comes
        // from the voices step, so step 5 gives 6.
        polyphony = polyphonyForVoiceStep (maxVoices);
        voiceAllocator->setPolyphony (polyphony);

        // Entering poly play silences every voice at once.
        for (int v = 0; v < numVoices; ++v)
        {
            for (auto* osc : { &osc1[v], &osc2[v] })
            {
                osc->setGlideTime (0.0f);
                osc->resetGlide();
            }

            for (auto* env : { &ampEnv[v], &filterEnv[v] })
            {
                env->setSampleRate (sampleRate);
                env->legato = false;
            }
        }

        polyModeSet = true;
    }
}

void ZanthorSynth::updateLfoRate() noexcept
{
    setLfoRate (lfo, lfoRateControl, lfoRate, syncLfo, tempoBpm, sampleRate);
}

void ZanthorSynth::setLfoRate (Lfo& lfo, float rateControl, float& beats, bool synced, float tempoBpm,
                               float sampleRate) noexcept
{
    if (! synced)
    {
        // Unsynced, the rate is the control cubed: 0.5 gives 0.125.
        lfo.setRate (rateControl * rateControl * rateControl, sampleRate);
        return;
    }

    // A length of 17 or more maps to no entry and stays, so a division already taken stays.
    const auto i = (int) (beats * 17.0f);
    if (i >= 0 && i <= 17)
        beats = syncDivisionLengths[i];

    lfo.increment = syncedIncrement (beats, tempoBpm, sampleRate);
}

float ZanthorSynth::syncedLfoIncrement() const noexcept
{
    // lfoRate holds the division length in beats.
    return syncedIncrement (lfoRate, tempoBpm, sampleRate);
}

// Works out to 4 * tempo / (beats * rate) per sample, with the rate floored at 22050. For 240
// (four quarter notes) at 120 bpm and 48000 Hz, that is 480 / 11,520,000, about 0.0000417.
float ZanthorSynth::syncedIncrement (float beats, float tempoBpm, float sampleRate) noexcept
{
    // The tiny terms keep a zero length or tempo finite.
    return 4.0f / (std::max (sampleRate, 22050.0f) / (tempoBpm / (beats + 1.17549435e-32f) + 1e-24f));
}

ZanthorSynth::Readouts ZanthorSynth::readouts() const noexcept
{
    // The LFO's current rate in Hz and the filter envelope's delay in seconds, as setParameter
    // last left them.
    return { lfo.getRateHz (sampleRate), delay2Seconds };
}

ZanthorSynth::Readouts ZanthorSynth::readoutsFor (const int (&steps)[numParams], float sampleRate) noexcept
{
    // As setParameter leaves them once it has taken the delay, the rate and then the sync switch:
    // the rate control is what a division is then chosen from.
    const auto rate = usableSampleRate (sampleRate);
    const auto rateControl = controlFor (21, steps[21]);
    auto beats = rateControl;
    // A fresh Lfo and defaultTempoBpm make the result depend only on the steps and the sample
    // rate, not on a running engine's tempo or state.
    auto lfo = newLfo();
    setLfoRate (lfo, rateControl, beats, steps[36] != 0, defaultTempoBpm, rate);

    return { lfo.getRateHz (rate), filterDelaySeconds (controlFor (16, steps[16])) };
}
