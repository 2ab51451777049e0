#pragma once

#include <params/ParameterTable.h>
#include <engine/ZanthorSynth.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>
#include <vector>

// An engine as the processor leaves it after creation: every parameter pushed at its default.
// Renders run with flush-to-zero on, as in the processor's block callback, unless a test asks
// for the plain floating-point mode.
struct SynthFixture
{
    explicit SynthFixture (float sampleRate = 44100.0f)
        : synth (std::make_unique<ZanthorSynth> (sampleRate))
    {
        for (int i = 0; i < numParameters; ++i)
            synth->setParameter (i, parameterTable[i].defaultStep);
    }

    void set (const char* id, int step)
    {
        synth->setParameter (paramIndexFromId (id), step);
    }

    std::vector<float> render (int samples, bool flushToZero = true)
    {
        std::vector<float> out ((size_t) samples);

        if (flushToZero)
        {
            juce::ScopedNoDenormals noDenormals;
            synth->render (out.data(), samples);
        }
        else
        {
            synth->render (out.data(), samples);
        }

        return out;
    }

    int samplesFor (double seconds) const
    {
        return (int) (seconds * synth->sampleRate);
    }

    std::unique_ptr<ZanthorSynth> synth;
};

inline double rms (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (auto i = from; i < to && i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (to - from));
}
