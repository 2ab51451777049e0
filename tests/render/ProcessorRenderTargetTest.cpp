#include <DemoPhrase.h>
#include <EngineRenderTarget.h>
#include <MidiSchedule.h>
#include <ProcessorRenderTarget.h>
#include <RenderSession.h>

#include <core/BankFile.h>

#include <gtest/gtest.h>

namespace
{
    constexpr double rate = 44100.0;

    RenderPlan demoPlan (int blockSize)
    {
        RenderPlan plan;
        plan.events = scheduleMidiFile (makeDemoPhrase(), rate);
        plan.totalSamples = renderLength (plan.events, rate, 1.0);
        plan.blockSize = blockSize;

        std::vector<int> steps;
        for (const auto& row : parameterTable)
            steps.push_back (row.defaultStep);
        for (const auto& [index, step] : demoPatch())
            steps[(size_t) index] = step;
        for (int i = 0; i < numParameters; ++i)
            plan.parameters.emplace_back (i, steps[(size_t) i]);
        return plan;
    }

    std::vector<float> render (RenderTarget& target, const RenderPlan& plan, bool bothChannelsEqual = true)
    {
        std::vector<float> out;
        renderPlan (target, plan, [&] (const juce::AudioBuffer<float>& b) {
            out.insert (out.end(), b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples());
            for (int t = 0; t < b.getNumSamples() && bothChannelsEqual; ++t)
                EXPECT_EQ (b.getSample (0, t), b.getSample (1, t));
            return true;
        });
        return out;
    }

    double rms (const std::vector<float>& x)
    {
        double sum = 0.0;
        for (auto s : x)
            sum += (double) s * s;
        return std::sqrt (sum / (double) x.size());
    }
}

// With one-sample blocks every event lands on its own sample, as in the bare engine: the
// processor adds nothing to the sound.
TEST (ProcessorRenderTarget, SoundsLikeTheBareEngineSampleForSample)
{
    const auto plan = demoPlan (1);
    EngineRenderTarget engine (rate);
    ProcessorRenderTarget processor (rate, 1);
    const auto expected = render (engine, plan);
    const auto actual = render (processor, plan);

    ASSERT_EQ (actual.size(), expected.size());
    float worst = 0.0f;
    for (size_t i = 0; i < actual.size(); ++i)
        worst = std::max (worst, std::abs (actual[i] - expected[i]));
    EXPECT_LT (worst, 1.0e-4f);
}

// Blocks of 512 move each event to its block's start (at most 11.6 ms early), and a block applies
// its pedal and controllers before its notes: the demo keeps its level within 1 dB.
TEST (ProcessorRenderTarget, BlocksOf512KeepTheDemosLevel)
{
    EngineRenderTarget engine (rate);
    ProcessorRenderTarget processor (rate, 512);
    const auto expected = rms (render (engine, demoPlan (1)));
    const auto actual = rms (render (processor, demoPlan (512)));
    EXPECT_NEAR (20.0 * std::log10 (actual / expected), 0.0, 1.0);
}

TEST (ProcessorRenderTarget, AppliesProgramsThroughTheProcessor)
{
    ProcessorRenderTarget target (rate, 64);
    ProgramRecord program;
    makeInitProgram (program, 0);
    program.params[0].value = 100;    // volume
    program.params[2].value = 9;      // a waveform step no parameter has: never reaches the engine
    target.applyProgram (program);

    const auto steps = target.currentSteps();
    ASSERT_EQ (steps.size(), (size_t) numParameters);
    EXPECT_EQ (steps[0].second, 100);
    EXPECT_EQ (steps[18].second, parameterTable[18].defaultStep);
}
