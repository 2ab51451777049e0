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

    // Every stage switched on: noise, both oscillators, LFO on pitch and cutoff, echo, boost and
    // presence. Long envelopes keep every voice sounding.
    void setEveryStageOn (ZanthorSynth& synth, int quality)
    {
        set (synth, "quality", quality);
        set (synth, "maxvoices", 16);
        set (synth, "sustain1", 127);
        set (synth, "noise", 40);
        set (synth, "waveform2", 2);
        set (synth, "lfopitch", 30);
        set (synth, "lfofilter", 90);
        set (synth, "voltype", 90);
        set (synth, "boost", 80);
        set (synth, "prsneq", 1);
    }

    // Reported as seconds per voice-sample (shown with an "n" prefix for nanoseconds).
    void countVoiceSamples (benchmark::State& state, int voices)
    {
        const auto voiceSamples = (double) state.iterations() * blockSize * voices;
        state.counters["ns_per_voice_sample"] = benchmark::Counter (
            voiceSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    }

    void renderHeld (benchmark::State& state, ZanthorSynth& synth, int voices)
    {
        float block[blockSize];
        for (auto _ : state)
        {
            synth.render (block, blockSize);
            benchmark::DoNotOptimize (block);
        }

        countVoiceSamples (state, voices);
    }

    // Sixteen voices held with every stage on, per filter quality.
    void renderFullLoad (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        auto synth = makeEngine();
        setEveryStageOn (*synth, (int) state.range (0));

        for (int i = 0; i < 16; ++i)
            synth->noteOn (36 + 3 * i, 100);

        renderHeld (state, *synth, 16);
    }

    // One held note: of the default program (0) or with every stage on at the best filter quality (1).
    void renderOneNote (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        auto synth = makeEngine();
        if (state.range (0) != 0)
            setEveryStageOn (*synth, 2);

        synth->noteOn (60, 100);
        renderHeld (state, *synth, 1);
    }

    // No note sounding: the floor cost of an instance, its output chain at rest.
    void renderIdle (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        auto synth = makeEngine();

        float block[blockSize];
        for (auto _ : state)
        {
            synth->render (block, blockSize);
            benchmark::DoNotOptimize (block);
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
    }
}

BENCHMARK (renderFullLoad)->Arg (0)->Arg (1)->Arg (2)->ArgName ("quality");
BENCHMARK (renderOneNote)->Arg (0)->Arg (1)->ArgName ("everyStage");
BENCHMARK (renderIdle);

BENCHMARK_MAIN();
