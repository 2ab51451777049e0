/*
 * Renders short MIDI event lists through a fresh engine at its default sound and judges by output
 * level whether a note still sounds. levelBetween builds a 1.5 s plan with every parameter at its
 * default step, collects channel 0 of each rendered block and returns the RMS over a window given
 * in seconds.
 */
#include <EngineRenderTarget.h>
#include <RenderSession.h>

#include <params/ParameterTable.h>

#include <gtest/gtest.h>

namespace
{

constexpr double rate = 44100.0;

TimedMidi at (double seconds, juce::MidiMessage m)
{
    // Seconds become a sample position by truncation; 0.1 s at 44100 Hz gives about sample 4410.
    return { (juce::int64) (seconds * rate), m };
}

// Renders 1.5 s of `events` through a fresh engine at its default sound and returns the RMS
// level of the output between `from` and `to` seconds.
float levelBetween (std::vector<TimedMidi> events, double from, double to)
{
    EngineRenderTarget target (rate);
    RenderPlan plan;
    plan.events = std::move (events);
    plan.totalSamples = (juce::int64) (1.5 * rate);
    // Every parameter is set explicitly, so each render starts from the same sound.
    for (int i = 0; i < numParameters; ++i)
        plan.parameters.emplace_back (i, parameterTable[i].defaultStep);

    std::vector<float> out;
    renderPlan (target, plan, [&] (const juce::AudioBuffer<float>& b) {
        out.insert (out.end(), b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples());
        return true;
    });

    double sum = 0.0;
    // Example: the window 0.7 to 0.8 s covers about 4410 samples, and the mean of their squares is
    // taken over that count.
    const auto first = (size_t) (from * rate), last = (size_t) (to * rate);
    for (size_t i = first; i < last; ++i)
        sum += (double) out[i] * out[i];
    return (float) std::sqrt (sum / (double) (last - first));
}

} // namespace

// The default sound releases in about 0.2 s, so 0.6 s after a release only a held note sounds.
TEST (EngineRenderTarget, NotesPedalAndAllNotesOffReachTheEngine)
{
    using M = juce::MidiMessage;
    const auto on = at (0.0, M::noteOn (1, 60, (juce::uint8) 100));
    struct Case { const char* what; std::vector<TimedMidi> events; bool sounding; };
    // These cases expect a note-off on channel 9 to release a note struck on channel 1. Controller
    // 64 at 64 or above holds the note and 63 does not. Controllers 123 and 120 silence the note,
    // while controller 7 leaves it sounding.
    const Case cases[] = {
        { "held note", { on }, true },
        { "note-off", { on, at (0.1, M::noteOff (1, 60)) }, false },
        { "note-on with velocity 0", { on, at (0.1, M::noteOn (1, 60, (juce::uint8) 0)) }, false },
        { "note-off on another channel", { on, at (0.1, M::noteOff (9, 60)) }, false },
        { "pedal 64 holds the released note", { on, at (0.05, M::controllerEvent (1, 64, 64)), at (0.1, M::noteOff (1, 60)) }, true },
        { "pedal 63 does not", { on, at (0.05, M::controllerEvent (1, 64, 63)), at (0.1, M::noteOff (1, 60)) }, false },
        { "pedal up releases it", { on, at (0.05, M::controllerEvent (1, 64, 127)), at (0.1, M::noteOff (1, 60)),
                                    at (0.15, M::controllerEvent (1, 64, 0)) }, false },
        { "all notes off (123)", { on, at (0.1, M::controllerEvent (1, 123, 0)) }, false },
        { "all sound off (120)", { on, at (0.1, M::controllerEvent (1, 120, 0)) }, false },
        { "another controller", { on, at (0.1, M::controllerEvent (1, 7, 0)) }, true },
    };

    for (const auto& c : cases)
    {
        // The latest release in any case is at 0.15 s, so by 0.7 s a released note has had over
        // half a second to fade.
        const float level = levelBetween (c.events, 0.7, 0.8);
        // The two thresholds are a factor of ten apart, so a tail with a level between 1e-4 and
        // 1e-3 fails whichever result is expected.
        if (c.sounding)
            EXPECT_GT (level, 1e-3f) << c.what;
        else
            EXPECT_LT (level, 1e-4f) << c.what;
    }
}

TEST (EngineRenderTarget, ANoteStartsOnItsSample)
{
    // Silence before the note's sample, sound right after it, in the middle of a block.
    const auto events = std::vector<TimedMidi> { { 1000, juce::MidiMessage::noteOn (1, 72, (juce::uint8) 127) } };
    // The first window ends just before the note's sample 1000 and must be near silent; the second
    // starts at about that sample and spans roughly 500 samples of sound.
    EXPECT_LT (levelBetween (events, 0.0, 999.0 / rate), 1e-6f);
    EXPECT_GT (levelBetween (events, 1000.0 / rate, 1500.0 / rate), 1e-3f);
}
