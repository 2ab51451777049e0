#include <params/ParameterTable.h>
#include <engine/ZanthorSynth.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    constexpr int blockSize = 512;

    std::unique_ptr<ZanthorSynth> makeEngine()
    {
        auto synth = std::make_unique<ZanthorSynth> (44100.0f);
        for (int i = 0; i < numParameters; ++i)
            synth->setParameter (i, parameterTable[i].defaultStep);
        return synth;
    }

    void set (ZanthorSynth& synth, const char* id, int step)
    {
        synth.setParameter (paramIndexFromId (id), step);
    }

    // Sixteen voices held with every stage switched on: noise, both oscillators, LFO on pitch and
    // cutoff, echo, boost and presence. Long envelopes keep every voice sounding.
    void renderFullLoad (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        auto synth = makeEngine();
        set (*synth, "quality", (int) state.range (0));
        set (*synth, "maxvoices", 16);
        set (*synth, "sustain1", 127);
        set (*synth, "noise", 40);
        set (*synth, "waveform2", 2);
        set (*synth, "lfopitch", 30);
        set (*synth, "lfofilter", 90);
        set (*synth, "voltype", 90);
        set (*synth, "boost", 80);
        set (*synth, "prsneq", 1);

        for (int i = 0; i < 16; ++i)
            synth->noteOn (36 + 3 * i, 100);

        float sink = 0.0f;
        for (auto _ : state)
        {
            for (int i = 0; i < blockSize; ++i)
                sink += synth->renderSample();
            benchmark::DoNotOptimize (sink);
        }

        // Reported as seconds per voice-sample (shown with an "n" prefix for nanoseconds).
        const auto voiceSamples = (double) state.iterations() * blockSize * 16.0;
        state.counters["ns_per_voice_sample"] = benchmark::Counter (
            voiceSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    }

    // No note sounding: the floor cost of an instance, its output chain at rest.
    void renderIdle (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        auto synth = makeEngine();

        float sink = 0.0f;
        for (auto _ : state)
        {
            for (int i = 0; i < blockSize; ++i)
                sink += synth->renderSample();
            benchmark::DoNotOptimize (sink);
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
    }
}

BENCHMARK (renderFullLoad)->Arg (0)->Arg (1)->Arg (2)->ArgName ("quality");
BENCHMARK (renderIdle);

BENCHMARK_MAIN();
