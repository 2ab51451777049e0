#include "ZanthorSynth.h"

#include "Denormals.h"
#include "FloatTable.h"
#include "SawCycle.h"
#include "TangentLanes.h"

#include <WaveData.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
    float depth (float control) noexcept   { return 2.0f * control - 1.0f; }

    // The converted pulse and noise tables (about 1.1 MB) never change: the first engine of the
    // process builds them, and every engine reads the same ones.
    struct WaveTables
    {
        std::unique_ptr<float[]> pulse = makeFloatTable (WaveData::pulse_raw, (size_t) WaveData::pulse_rawSize / 2);
        std::unique_ptr<float[]> noise = makeFloatTable (WaveData::noise_raw, (size_t) WaveData::noise_rawSize / 2);
    };

    const WaveTables& sharedWaveTables()
    {
        static const WaveTables tables;
        return tables;
    }
}

// At least 16 kHz. A rate that is not a number or beyond any audio interface (where the sample
// counts of the ramps would overflow) is treated like the lowest rate.
float ZanthorSynth::usableSampleRate (float sr) noexcept
{
    return sr >= 16000.0f && sr <= 3072000.0f ? sr : 16000.0f;
}

Lfo ZanthorSynth::newLfo() noexcept
{
    Lfo made;
    made.setShape (Lfo::triangle);
    made.setRange();
    return made;
}

ZanthorSynth::ZanthorSynth (float sr)
    : sampleRate (usableSampleRate (sr)),
      output (sampleRate)
{
    std::fill (std::begin (lastValue), std::end (lastValue), -1);

    for (int i = 0; i < 734; ++i)
        sawTable[i] = (float) sawCycle[i] * 3.0517578125e-05f;
    sawTable[733] = sawTable[0];
    sawTable[734] = sawTable[1];   // lets interpolation read one past the cycle in every case

    pulseLength = (uint64_t) WaveData::pulse_rawSize / 2;
    noiseLength = (uint64_t) WaveData::noise_rawSize / 2;
    pulseTable = sharedWaveTables().pulse.get();
    noiseTable = sharedWaveTables().noise.get();

    const auto oscillatorRate = std::max (16000.0f, 4.0f * sampleRate);
    const auto cutoff = std::clamp (19500.0 / (4.0 * (double) sampleRate), 1e-06, 0.5);
    const auto pole = std::exp (-2.0 * 3.141592653589793 * cutoff);

    for (int v = 0; v < numVoices; ++v)
    {
        auto& amp = ampEnv[v];
        amp.setSampleRate (sampleRate);
        amp.attackTime = 0.1f;
        amp.decayTime = 2.5f;
        amp.sustainLevel = 1.0f;
        amp.releaseTime = 3.5f;

        auto& fil = filterEnv[v];
        fil.setSampleRate (sampleRate);
        fil.attackTime = 0.1f;
        fil.decayTime = 2.5f;
        fil.sustainLevel = 0.0f;
        fil.releaseTime = 0.56f;

        for (auto* env : { &amp, &fil })
        {
            env->repeat = true;
            env->noteOff();
            env->keyScaleLevel = 0.5f;
            env->updateRates();
        }

        for (auto* osc : { &osc1[v], &osc2[v] })
        {
            osc->setTable (sawTable, 734, TableOscillator::saw, 734);
            osc->setOscillatorRate (oscillatorRate);
        }

        for (auto* decimator : { &decimator1[v], &decimator2[v] })
        {
            decimator->a = pole;
            decimator->b = 1.0 - pole;
        }

        noiseOsc[v].setTable (noiseTable, noiseLength, TableOscillator::noise, noiseLength);
        noiseOsc[v].setOscillatorRate (std::max (16000.0f, sampleRate));
        noiseOsc[v].setNote (60);

        filters[v].setSampleRate (sampleRate);
    }

    smoothCoef = (float) (6.283185307179586 / ((double) sampleRate / 3.0) * 10.0);
    lfo = newLfo();

    volume.reset ((int) std::floor (sampleRate * 0.01));

    polyphony = 16;
    voiceAllocator = std::make_unique<VoiceAllocator>();
    voiceAllocator->setPolyphony (16);

    // Runs every voice through a note once so that the first real notes find settled states.
    for (int i = 0; i < numVoices; ++i)
    {
        noteOn (35 + i, 127);
        renderSample();
    }

    for (int i = 0; i < numVoices; ++i)
    {
        noteOff (35 + i);
        renderSample();
    }

    voiceAllocator->reset();
}

ZanthorSynth::~ZanthorSynth() = default;

float ZanthorSynth::renderSample() noexcept
{
    float y = 0.0f;
    render (&y, 1);
    return y;
}

void ZanthorSynth::render (float* out, int numSamples) noexcept
{
    // With both depths at zero the LFO's value drops out of the pitch and the cutoff exactly.
    lfo.valueNeeded = lfoPitch != 0.0f || depth (lfoFilter) != 0.0f;

    for (int done = 0; done < numSamples;)
        done += renderRun (out + done, std::min (numSamples - done, runLength));
}

int ZanthorSynth::renderRun (float* out, int length) noexcept
{
    int sounding[numVoices] {};
    const auto count = findSoundingVoices (sounding);

    if (soundingSlots() != lanesFilledFor)
        fillLanes (sounding, count);

    float mixes[runLength];
    auto done = 0;

    if (voicesInLanes)
    {
        done = renderLaneRun (sounding, count, length, mixes);
    }
    else if (count == 1 && lonePlayable (sounding[0]))
    {
        done = renderLoneRun (sounding[0], length, mixes);
    }
    else
    {
        while (done < length)
        {
            if (syncLfo)
                lfo.increment = syncedLfoIncrement();

            mix = 0.0f;
            const auto ended = renderVoices (sounding, count, lfo.tick());
            mixes[done++] = mix;

            if (ended)
                break;
        }
    }

    for (int n = 0; n < done; ++n)
        out[n] = mixes[n] * volume.getNextValue();

    output.process (out, done);

    return done;
}

int ZanthorSynth::renderRunEnvelopes (const int* sounding, int count, int length) noexcept
{
    // One voice would leave the lanes mostly to padding: its envelopes in registers instead.
    const auto load = [sounding, count] (EnvelopeLanes& into, Envelope* envelopes) {
        Envelope* voices[numVoices] {};
        for (int i = 0; i < count; ++i)
            voices[i] = &envelopes[sounding[i]];

        into.load (voices, count);
    };

    auto n = 0;
    if (count == 1)
    {
        auto amp = ampEnv[sounding[0]];
        while (n < length)
        {
            runAmplitude[n++ * maxLanes] = amp.tick();
            if (amp.getState() == Envelope::idle)
                break;
        }

        ampEnv[sounding[0]] = amp;
    }
    else
    {
        load (ampEnvLanes, ampEnv);
        n = ampEnvLanes.render (length, runAmplitude, nullptr);
        ampEnvLanes.store (n);
    }

    // A delayed filter envelope waits, unticked, until its voice has counted past the delay.
    const auto delayed = delay2Seconds >= 0.007874016f;
    if (delayed)
    {
        for (int i = 0; i < count; ++i)
        {
            auto& counter = delayCounter[sounding[i]];
            for (int k = 0; k < n; ++k)
            {
                if (counter < INT_MAX)
                    counter += 1;

                runFilterEnvRunning[k * maxLanes + i] = (float) counter > delay2Samples ? 1 : 0;
            }
        }
    }

    if (count == 1)
    {
        auto fil = filterEnv[sounding[0]];
        for (int k = 0; k < n; ++k)
            runFilterEnv[k * maxLanes] = ! delayed || runFilterEnvRunning[k * maxLanes] != 0 ? fil.tick() : 0.0f;

        filterEnv[sounding[0]] = fil;
    }
    else
    {
        load (filterEnvLanes, filterEnv);
        filterEnvLanes.render (n, runFilterEnv, delayed ? runFilterEnvRunning : nullptr);
        filterEnvLanes.store (n);
    }

    return n;
}

int ZanthorSynth::renderRunControls (const int* sounding, int count, int length) noexcept
{
    const auto n = renderRunEnvelopes (sounding, count, length);

    // The voices whose cutoff is updated at the run's first three samples (each voice's every
    // third sample).
    uint32_t updating[3] = {};
    for (int i = 0; i < count; ++i)
    {
        auto& counter = filterUpdateCounter[sounding[i]];
        updating[(3 - counter % 3) % 3] |= 1u << i;
        counter = (counter + n) % 3;
    }

    // The LFO for the whole run first (a tempo-locked rate cannot move within a run).
    if (syncLfo)
        lfo.increment = syncedLfoIncrement();

    float lfoValue[runLength];
    lfo.tickRun (lfoValue, n);

    const auto& pitched = osc1[sounding[0]];
    for (int k = 0; k < n; ++k)
        runLfoFactor[k] = pitched.lfoFactorFor (lfoValue[k] * lfoPitch);

    // Cutoffs sample by sample in slot order: each update moves the one smoothed value that all
    // voices share. The LFO's part of the cutoff is the same for every voice.
    // The smoothed cutoff stays in a register across the run: every update waits for the last.
    const auto envelopeDepth = depth (filterMod);
    auto cutoff = smoothedCutoff;

    for (int k = 0; k < n; ++k)
    {
        const auto l = lfoValue[k];
        const auto cutoffBase = depth (lfoFilter) * (l + 1.0f) * 0.5f + filterFreq;

        for (auto pending = updating[k % 3]; pending != 0; pending &= pending - 1u)
        {
            const auto i = __builtin_ctz (pending);
            const auto t = cutoffBase + envelopeDepth * (runFilterEnv[k * maxLanes + i] * 1.4f);
            cutoff = smoothedTowards (cutoff, t);
            designFilter (sounding[i], i, k, cutoff);
        }
    }

    smoothedCutoff = cutoff;

    filterEnvOut = runFilterEnv[(n - 1) * maxLanes + count - 1] * 1.4f;
    return n;
}

int ZanthorSynth::renderLaneRun (const int* sounding, int count, int length, float* mixes) noexcept
{
    const auto n = renderRunControls (sounding, count, length);

    // Then each stage across the run; the voices' filters are independent of each other.
    if (quality == 2)
        svfLanes.designCoefficients (filterRez, sampleRate, n);

    lanes.render (runLfoFactor, n, { oversampleFactor, ! osc1Off, ! osc2Off, vol1, vol2, noiseLevel }, runVoices);

    if (quality == 2)
        svfLanes.render (runVoices, runAmplitude, n, filterType);
    else
        filterLanes.render (runVoices, runAmplitude, n);

    // The mix adds the voices up in slot order.
    for (int k = 0; k < n; ++k)
    {
        auto sum = 0.0f;
        for (int i = 0; i < count; ++i)
            sum += runVoices[k * maxLanes + i];
        mixes[k] = sum;
    }

    return n;
}

bool ZanthorSynth::lonePlayable (int v) const noexcept
{
    const auto& o1 = osc1[v];
    const auto& o2 = osc2[v];
    return oversampleFactor == 4 && o1.glideTime <= 0.0f && o2.glideTime <= 0.0f && ! o1.isStopped() && ! o2.isStopped();
}

template <typename Finish>
inline void ZanthorSynth::renderLoneVoice (int v, const LoneSteps& steps, int from, int to, float* out, Finish&& finish) noexcept
{
    // As oversampledVoice, but in two loops. First the oscillators' four reads of each sample
    // side by side, the sub-steps' mix of both into reads[] ...
    alignas (16) float reads[runLength * 4];
    {
        auto& o1 = osc1[v];
        auto& o2 = osc2[v];
        auto p1 = o1.readPos, p2 = o2.readPos;
        const auto level1 = _mm_set1_ps (vol1), level2 = _mm_set1_ps (vol2);
        const auto on1 = ! osc1Off, on2 = ! osc2Off;
        auto last1 = _mm_setzero_ps(), last2 = _mm_setzero_ps();

        if (on1 && on2)
        {
            // Both side by side, each one alone only where a position leaves its window.
            auto pair = _mm_set_pd (p2, p1);
            const auto levels = _mm_setr_ps (vol1, vol2, vol1, vol2);
            auto lastTwo = _mm_setzero_ps();

            for (int n = from; n < to; ++n)
            {
                auto both = _mm_setzero_ps();
                if (! TableOscillator::mixFour (o1, o2, pair, _mm_set_pd (steps.osc2[n], steps.osc1[n]), levels, both, lastTwo))
                {
                    auto q1 = _mm_cvtsd_f64 (pair), q2 = _mm_cvtsd_f64 (_mm_unpackhi_pd (pair, pair));
                    last1 = o1.readFour (q1, steps.osc1[n]);
                    last2 = o2.readFour (q2, steps.osc2[n]);
                    both = _mm_add_ps (_mm_mul_ps (last1, level1), _mm_mul_ps (last2, level2));
                    lastTwo = _mm_unpackhi_ps (last1, last2);
                    pair = _mm_set_pd (q2, q1);
                }

                _mm_store_ps (reads + 4 * n, both);
            }

            p1 = _mm_cvtsd_f64 (pair);
            p2 = _mm_cvtsd_f64 (_mm_unpackhi_pd (pair, pair));
            last1 = _mm_shuffle_ps (lastTwo, lastTwo, _MM_SHUFFLE (2, 2, 2, 2));
            last2 = _mm_shuffle_ps (lastTwo, lastTwo, _MM_SHUFFLE (3, 3, 3, 3));
        }
        else
        {
            for (int n = from; n < to; ++n)
            {
                if (on1)
                    last1 = o1.readFour (p1, steps.osc1[n]);
                if (on2)
                    last2 = o2.readFour (p2, steps.osc2[n]);

                const auto x1 = on1 ? _mm_mul_ps (last1, level1) : _mm_setzero_ps();
                const auto x2 = on2 ? _mm_mul_ps (last2, level2) : _mm_setzero_ps();
                _mm_store_ps (reads + 4 * n, _mm_add_ps (x1, x2));
            }
        }

        o1.readPos = p1;
        o2.readPos = p2;
        if (on1 && to > from)
            o1.output = _mm_cvtss_f32 (_mm_shuffle_ps (last1, last1, _MM_SHUFFLE (3, 3, 3, 3)));
        if (on2 && to > from)
            o2.output = _mm_cvtss_f32 (_mm_shuffle_ps (last2, last2, _MM_SHUFFLE (3, 3, 3, 3)));
    }

    // ... then the decimators, one sub-step after another, and finish. Each is a long chain of
    // dependent steps: finish takes the sample before the one the decimators work on, so that
    // the two chains run side by side.
    auto s1 = decimator1[v].state, s2 = decimator2[v].state;
    const auto a1 = decimator1[v].a, b1 = decimator1[v].b;
    const auto a2 = decimator2[v].a, b2 = decimator2[v].b;
    const auto noise = noiseLevel > 0.0f;
    auto decimated = 0.0f;

    for (int n = from; n < to; ++n)
    {
        const auto* x = reads + 4 * n;
        auto first = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            const auto y1 = (double) x[k] * b1 + a1 * s1;
            s1 = OnePole::flushed (y1);
            const auto y2 = (double) (float) y1 * b2 + a2 * s2;
            s2 = OnePole::flushed (y2);

            if (k == 0)
                first = (float) y2;
        }

        if (noise)
            first += steps.noise[n];

        if (n > from)
            out[n - 1] = finish (n - 1, decimated);

        decimated = first;
    }

    if (to > from)
        out[to - 1] = finish (to - 1, decimated);

    decimator1[v].state = s1;
    decimator2[v].state = s2;
}

bool ZanthorSynth::tuneLoneRun (int v, const float* lfoFactors, int length, LoneSteps& steps) noexcept
{
    TableOscillator* oscs[] = { &osc1[v], &osc2[v] };
    double* increments[] = { steps.osc1, steps.osc2 };

    for (int i = 0; i < 2; ++i)
    {
        // A factor that did not move keeps the increment it had, which for every factor after
        // the run's first is the one it gives again.
        const auto& o = *oscs[i];
        auto* inc = increments[i];
        for (int n = 0; n < length; ++n)
            inc[n] = o.incrementFor (lfoFactors[n]);

        if (pitchesSettled)
            for (int n = 0; n < length && lfoFactors[n] == o.lfoFactor; ++n)
                inc[n] = o.increment;

        for (int n = 0; n < length; ++n)
            if (inc[n] < 0.0)
                return false;
    }

    for (int i = 0; i < 2; ++i)
    {
        if (length > 0)
        {
            oscs[i]->lfoFactor = lfoFactors[length - 1];
            oscs[i]->increment = increments[i][length - 1];
        }
    }

    pitchesSettled = pitchesSettled || length > 0;
    return true;
}

void ZanthorSynth::retune (TableOscillator& o, float x) const noexcept
{
    // The same factor and offsets would give the same increment; only the restart of a falling
    // pitch at the table's start would move anything.
    if (! pitchesSettled || o.lfoFactor != x || (o.increment < 0.0 && o.readPos == 0.0))
    {
        o.lfoFactor = x;
        o.followLfo();
    }
}

int ZanthorSynth::renderLoneRun (int v, int length, float* mixes) noexcept
{
    float amplitude[runLength];
    double cutoffG[runLength];
    SvfState::Design designs[runLength];
    LoneSteps steps;

    // The controls as the lanes have them, the filter's designs deferred to the whole run's.
    designsDeferred = true;
    const auto n = renderRunControls (&v, 1, length);
    designsDeferred = false;

    if (quality == 2)
    {
        designLoneRun (v, n, designs);
    }
    else
    {
        for (int k = 0; k < n; ++k)
        {
            if ((deferredAt >> k) & 1u)
                filters[v].setCutoff (deferredCutoff[k]);
            cutoffG[k] = filters[v].g;
        }

        deferredAt = 0;
    }

    for (int k = 0; k < n; ++k)
        amplitude[k] = runAmplitude[k * maxLanes];

    // The noise runs on its own: a run of it at once.
    if (noiseLevel > 0.0f)
        noiseOsc[v].processRun (steps.noise, n, noiseLevel);

    const auto tuned = tuneLoneRun (v, runLfoFactor, n, steps);
    const auto play = [&] (auto&& finish) {
        if (tuned)
        {
            renderLoneVoice (v, steps, 0, n, mixes, finish);
            return;
        }

        // A falling pitch: retuned sample by sample, between the samples.
        for (int k = 0; k < n; ++k)
        {
            retune (osc1[v], runLfoFactor[k]);
            retune (osc2[v], runLfoFactor[k]);
            pitchesSettled = true;
            steps.osc1[k] = osc1[v].increment;
            steps.osc2[k] = osc2[v].increment;
            renderLoneVoice (v, steps, k, k + 1, mixes, finish);
        }
    };

    // The mix starts from +0, as the voices' sum does.
    if (quality == 2)
    {
        auto& f = svf[v];
        auto s1 = f.ic1eq, s2 = f.ic2eq;
        const auto type = filterType;
        play ([&] (int k, float x) {
            return 0.0f + SvfState::tick (s1, s2, x, designs[k], type) * 1.2f * amplitude[k];
        });
        f.ic1eq = s1;
        f.ic2eq = s2;
    }
    else
    {
        auto& f = filters[v];
        auto r = f.recursion();
        const auto settings = f.settings();
        play ([&] (int k, float x) {
            return 0.0f + VoiceFilter::tick (r, settings, x, cutoffG[k]) * amplitude[k];
        });
        f.keep (r);
    }

    return n;
}

void ZanthorSynth::designLoneRun (int v, int length, SvfState::Design* designs) noexcept
{
    auto& f = svf[v];
    int at[runLength + 1];
    alignas (16) float w[runLength + 3] {};
    alignas (16) float tangent[runLength + 3];
    auto count = 0;

    for (auto pending = deferredAt; pending != 0; pending &= pending - 1u)
        at[count++] = __builtin_ctz (pending);

    deferredAt = 0;
    at[count] = length;

    for (int m = 0; m < count; ++m)
        w[m] = f.angle (deferredCutoff[at[m]], sampleRate);

    for (int m = 0; m < count; m += 4)
        _mm_store_ps (tangent + m, tangentFour (_mm_load_ps (w + m)));

    // Each design holds from its update up to the next one.
    auto design = f.design();
    for (int n = 0, m = 0; n < length; ++n)
    {
        if (n == at[m])
        {
            f.designWith (w[m], w[m] != f.tanArgument ? tangent[m] : f.g, filterRez);
            design = f.design();
            ++m;
        }

        designs[n] = design;
    }
}

bool ZanthorSynth::renderVoices (const int* sounding, int count, float l) noexcept
{
    if (count == 0)
        return false;

    float s[numVoices], amplitude[numVoices];
    renderOscillators (sounding, count, l, s);

    // Envelopes and cutoffs in slot order: each cutoff update moves the one smoothed value that
    // all voices share. The LFO's part of the cutoff is the same for every voice.
    const auto cutoffBase = depth (lfoFilter) * (l + 1.0f) * 0.5f + filterFreq;
    auto ended = false;
    for (int i = 0; i < count; ++i)
    {
        amplitude[i] = updateVoiceControls (sounding[i], i, 0, cutoffBase);
        ended = ended || ampEnv[sounding[i]].getState() == Envelope::idle;
    }

    if (quality == 2)
    {
        for (int i = 0; i < count; ++i)
            s[i] = svf[sounding[i]].process (s[i], filterType) * 1.2f * amplitude[i];
    }
    else
    {
        for (int i = 0; i < count; ++i)
            s[i] = filters[sounding[i]].process (s[i]) * amplitude[i];
    }

    for (int i = 0; i < count; ++i)
        mix += s[i];

    return ended;
}

int ZanthorSynth::findSoundingVoices (int* sounding) noexcept
{
    // An idle slot has its filter envelope put to rest; after that it costs nothing until its
    // next note, which is the only way out of idle.
    int count = 0;

    for (auto pending = soundingSlots(); pending != 0; pending &= pending - 1u)
    {
        const auto v = __builtin_ctz (pending);

        if (ampEnv[v].getState() == Envelope::idle)
        {
            filterEnv[v].setSampleRate (sampleRate);
            voicesToVisit &= ~(1u << v);
        }
        else
        {
            sounding[count++] = v;
        }
    }

    return count;
}

void ZanthorSynth::renderOscillators (const int* sounding, int count, float l, float* out) noexcept
{
    // Every oscillator holds the same note table, so one division serves them all.
    const auto lfoFactor = osc1[sounding[0]].lfoFactorFor (l * lfoPitch);

    for (int i = 0; i < count; ++i)
    {
        const auto v = sounding[i];

        for (auto* osc : { &osc1[v], &osc2[v] })
        {
            if (osc->glideTime > 0.0f)
            {
                osc->lfoFactor = lfoFactor;
                osc->updatePitch();
            }
            else
            {
                retune (*osc, lfoFactor);
            }
        }

        out[i] = oversampledVoice (v);

        if (noiseLevel > 0.0f)
            out[i] += noiseOsc[v].process() * noiseLevel;
    }

    // Set when lanes hand their voices back, which every call that may retune a voice does first.
    pitchesSettled = true;
}

void ZanthorSynth::fillLanes (const int* sounding, int count) noexcept
{
    handBackLanes();
    lanesFilledFor = soundingSlots();

    // A gliding oscillator retunes itself in every tick, and a stopped one never ticks: with
    // such a voice, or one voice alone, every voice goes through its steps on its own. (Glide
    // plays one voice, and an oscillator stops only without a usable table.)
    if (count < 2)
        return;

    for (int i = 0; i < count; ++i)
    {
        const auto v = sounding[i];
        for (auto* osc : { &osc1[v], &osc2[v], &noiseOsc[v] })
            if (osc->glideTime > 0.0f || osc->isStopped())
                return;
    }

    for (int i = 0; i < count; ++i)
    {
        const auto v = sounding[i];
        lanes.add (osc1[v], osc2[v], noiseOsc[v], decimator1[v], decimator2[v]);
        svfLanes.add (svf[v]);
        filterLanes.add (filters[v]);
    }

    voicesInLanes = true;
}

void ZanthorSynth::handBackLanes() noexcept
{
    lanes.store();
    svfLanes.store();
    filterLanes.store();
    voicesInLanes = false;
    lanesFilledFor = 0;
    pitchesSettled = false;
}

float ZanthorSynth::oversampledVoice (int v) noexcept
{
    // The voice's sample is the decimated first sub-step; the other sub-steps advance the
    // oscillators and the decimator states. (A voice whose oscillators neither glide nor stop
    // plays alone or in the lanes, each of which has a faster way through these steps.)
    auto& o1 = osc1[v];
    auto& o2 = osc2[v];
    auto s = 0.0f;

    for (int k = 0; k < oversampleFactor; ++k)
    {
        const auto x = (osc1Off ? 0.0f : o1.process() * vol1) + (osc2Off ? 0.0f : o2.process() * vol2);
        const auto y1 = decimator1[v].process ((double) x);
        const auto y2 = decimator2[v].process ((double) (float) y1);

        if (k == 0)
            s = (float) y2;
    }

    return s;
}

float ZanthorSynth::updateVoiceControls (int v, int lane, int n, float cutoffBase) noexcept
{
    auto running = true;

    if (delay2Seconds >= 0.007874016f)
    {
        if (delayCounter[v] < INT_MAX)
            delayCounter[v] += 1;

        running = (float) delayCounter[v] > delay2Samples;
    }

    filterEnvOut = running ? filterEnv[v].tick() * 1.4f : 0.0f;

    const auto t = cutoffBase + depth (filterMod) * filterEnvOut;

    if (filterUpdateCounter[v] == 0)
        updateCutoff (v, lane, n, t);

    filterUpdateCounter[v] = filterUpdateCounter[v] >= 2 ? 0 : filterUpdateCounter[v] + 1;

    return ampEnv[v].tick();
}

void ZanthorSynth::updateCutoff (int v, int lane, int n, float t) noexcept
{
    // One smoothed value serves every voice: each update moves it towards this voice's target.
    smoothedCutoff = smoothedTowards (smoothedCutoff, t);
    designFilter (v, lane, n, smoothedCutoff);
}

float ZanthorSynth::smoothedTowards (float c, float t) const noexcept
{
    c = filterSmooth ? (t - c) * smoothCoef + c : (c + t) * 0.5f;

    // Rarely taken: a branch keeps the test beside the chain of updates rather than in it.
    if (__builtin_expect (std::abs (c) <= tinyMagnitude, 0))
    {
        asm ("");   // keeps the compiler from turning the branch back into a select
        c = 0.0f;
    }

    return c;
}

void ZanthorSynth::designFilter (int v, int lane, int n, float c) noexcept
{
    if (designsDeferred)
    {
        deferredCutoff[n] = c;
        deferredAt |= 1u << n;
    }
    else if (quality == 2)
    {
        if (voicesInLanes)
            svfLanes.setCutoff (n, lane, c);
        else
            svf[v].setCoefficients (c, filterRez, sampleRate);
    }
    else
    {
        filters[v].setCutoff (c);
        if (voicesInLanes)
            filterLanes.takeCutoff (n, lane);
    }
}

void ZanthorSynth::noteOn (int note, int velocity) noexcept
{
    handBackLanes();

    const auto v = (double) velocity;
    const auto curved = (int) (5.07e-05 * v * v * v - 0.0087 * v * v + 1.27 * v + 1.5 + 0.5);

    const auto s = voiceAllocator->noteOn (note, curved, ampEnv);
    const auto mono = polyphony == 1;
    const auto started = s >= 0 && s < numVoices;
    const auto voice = mono ? 0 : s;

    if (started)
    {
        const auto w = voiceAllocator->velocityAt (voice);
        ampEnv[voice].noteOn (w, note);
        filterEnv[voice].noteOn (w, note);

        if (syncLfo)
            lfo.retrigger (0.0f);

        filterUpdateCounter[voice] = 0;
        voicesToVisit |= 1u << voice;
    }

    if (mono)
    {
        // With automatic glide a detached note starts at its own pitch.
        if (s == 0 && glideAuto)
        {
            osc1[0].resetGlide();
            osc2[0].resetGlide();
            filterUpdateCounter[0] = 0;
        }
    }
    else if (! started)
    {
        return;
    }

    osc1[voice].setNote (note);
    osc2[voice].setNote (note);
    filters[voice].setKeyNote (note);
    svf[voice].setKeyNote (note);
    delayCounter[voice] = 0;
    filterUpdateCounter[voice] = 0;
}

void ZanthorSynth::noteOff (int note) noexcept
{
    if (! voiceAllocator->isNoteHeld (note))
        return;

    handBackLanes();

    const auto s = voiceAllocator->noteOff (note);

    if (s >= 0 && s < numVoices)
    {
        ampEnv[s].noteOff();
        filterEnv[s].noteOff();
    }

    if (polyphony == 1)
    {
        const auto t = voiceAllocator->topNote();
        osc1[0].setNote (t);
        osc2[0].setNote (t);
        filters[0].setKeyNote (t);
        svf[0].setKeyNote (t);
    }
}

void ZanthorSynth::pitchBend (int value) noexcept
{
    handBackLanes();

    const auto b = (float) (value - 8192) * 2.0f / 16383.0f;

    for (int v = 0; v < numVoices; ++v)
    {
        for (auto* osc : { &osc1[v], &osc2[v] })
        {
            osc->setBend (b);
            osc->updatePitch();
        }
    }
}

void ZanthorSynth::allNotesOff() noexcept
{
    for (int v = 0; v < numVoices; ++v)
    {
        ampEnv[v].noteOff();
        filterEnv[v].noteOff();
    }
}

void ZanthorSynth::releaseSustainedNotes() noexcept
{
    for (int v = 0; v < numVoices; ++v)
        if (voiceAllocator->isReleased (v))
            ampEnv[v].noteOff();
}

void ZanthorSynth::reset() noexcept
{
    handBackLanes();

    allNotesOff();
    osc1[0].resetGlide();
    osc2[0].resetGlide();
    voiceAllocator->reset();

    for (int v = 0; v < numVoices; ++v)
    {
        filters[v].clearState();
        svf[v].clearState();
    }

    smoothedCutoff = 0.0f;
    output.clearEcho();
}
