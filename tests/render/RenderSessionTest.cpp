/*
 * Tests renderPlan, which pushes a RenderPlan's parameters to a RenderTarget and then renders
 * blocks of at most blockSize samples. Each block gets the MIDI events inside it at block-relative
 * offsets and the tempo in force. Each buffer then goes to a sink, which stops the run by
 * returning false. renderLength sizes a render from the last event plus a tail.
 */
#include <RenderSession.h>

#include <gtest/gtest.h>

namespace
{

// Records what reaches it on the absolute sample clock and writes the sample index as its
// output, so the stream of blocks can be checked for gaps and overlaps.
class RecordingTarget final : public RenderTarget
{
public:
    struct Received { juce::int64 sample; int note; };

    void setParameter (int index, int step) override
    {
        EXPECT_EQ (samplesSeen, 0) << "parameters must arrive before the first block";
        parameters.emplace_back (index, step);
    }

    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm) override
    {
        const int n = buffer.getNumSamples();
        largestBlock = std::max (largestBlock, n);
        for (const auto e : midi)
        {
            EXPECT_GE (e.samplePosition, 0);
            EXPECT_LT (e.samplePosition, n);
            // Adding samplesSeen turns a block offset back into an absolute sample.
            received.push_back ({ samplesSeen + e.samplePosition, e.getMessage().getNoteNumber() });
        }
        for (int t = 0; t < n; ++t)
        {
            tempoAt.push_back (tempoBpm);
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.setSample (ch, t, (float) (samplesSeen + t) * (ch == 0 ? 1e-3f : -2e-3f));
        }
        samplesSeen += n;
    }

    std::vector<std::pair<int, int>> parameters;
    std::vector<Received> received;
    std::vector<double> tempoAt;
    juce::int64 samplesSeen = 0;
    int largestBlock = 0;
};

TimedMidi note (juce::int64 sample, int noteNumber)
{
    return { sample, juce::MidiMessage::noteOn (1, noteNumber, (juce::uint8) 100) };
}

TimedMidi tempo (juce::int64 sample, double bpm)
{
    // Tempo events store microseconds per quarter note: 100 BPM is 600000, 150 BPM is 400000.
    return { sample, juce::MidiMessage::tempoMetaEvent ((int) (60000000.0 / bpm)) };
}

RenderPlan plan (int blockSize)
{
    RenderPlan p;
    // Events fall on the edges of 512-sample blocks, two share sample 5, and a tempo change shares
    // sample 512 with a note.
    p.events = { note (0, 1), tempo (0, 100), note (5, 2), note (5, 3), note (511, 4), tempo (512, 150),
                 note (512, 5), note (1000, 6), note (1023, 7) };
    p.totalSamples = 1100;
    p.parameters = { { 0, 10 }, { 37, 3 } };
    p.blockSize = blockSize;
    return p;
}

} // namespace

TEST (RenderSession, EveryEventArrivesOnItsExactSampleWhateverTheBlockSize)
{
    for (int blockSize : { 1, 7, 64, 512, 4096 })
    {
        RecordingTarget target;
        std::vector<float> written;
        const auto stats = renderPlan (target, plan (blockSize), [&] (const juce::AudioBuffer<float>& b) {
            written.insert (written.end(), b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples());
            return true;
        });

        ASSERT_TRUE (stats.finished) << blockSize;
        EXPECT_EQ (stats.samplesRendered, 1100) << blockSize;
        EXPECT_LE (target.largestBlock, blockSize);
        // Only the seven notes may arrive; tempo events are not passed on as MIDI.
        const std::vector<std::pair<juce::int64, int>> expected { { 0, 1 }, { 5, 2 }, { 5, 3 }, { 511, 4 },
                                                                  { 512, 5 }, { 1000, 6 }, { 1023, 7 } };
        std::vector<std::pair<juce::int64, int>> got;
        for (const auto& r : target.received)
            got.emplace_back (r.sample, r.note);
        EXPECT_EQ (got, expected) << "block size " << blockSize;

        ASSERT_EQ (written.size(), 1100u);
        for (size_t i = 0; i < written.size(); ++i)
            ASSERT_FLOAT_EQ (written[i], (float) i * 1e-3f) << "blocks must follow each other without gaps, size " << blockSize;
        // The peak is channel 1's last sample, |-1099 × 2e-3|, so it must be an absolute value
        // taken over both channels.
        EXPECT_FLOAT_EQ (stats.peak, 1099 * 2e-3f) << "the peak covers every channel";
    }
}

TEST (RenderSession, TempoFollowsTheFileOnItsSampleUnlessFixed)
{
    struct Case { std::optional<double> fixed; double before, after; };
    for (const auto& c : { Case { std::nullopt, 100.0, 150.0 }, Case { 90.0, 90.0, 90.0 } })
    {
        RecordingTarget target;
        // 300-sample blocks would straddle sample 512, so a tempo that differs between 511 and 512
        // shows the block is split at the change. A fixed tempo overrides every tempo event.
        auto p = plan (300);
        p.fixedTempoBpm = c.fixed;
        renderPlan (target, p, [] (const juce::AudioBuffer<float>&) { return true; });
        ASSERT_EQ (target.tempoAt.size(), 1100u);
        EXPECT_EQ (target.tempoAt[0], c.before);
        EXPECT_EQ (target.tempoAt[511], c.before);
        EXPECT_EQ (target.tempoAt[512], c.after);
        EXPECT_EQ (target.tempoAt[1099], c.after);
    }
}

TEST (RenderSession, PushesParametersFirstAndStopsWhenTheSinkFails)
{
    RecordingTarget target;
    int blocks = 0;
    // The sink returns true, true, then false, so rendering stops after the third block and the
    // run is reported unfinished.
    const auto stats = renderPlan (target, plan (100), [&] (const juce::AudioBuffer<float>&) { return ++blocks < 3; });
    EXPECT_FALSE (stats.finished);
    EXPECT_EQ (blocks, 3);
    EXPECT_EQ (target.parameters, (std::vector<std::pair<int, int>> { { 0, 10 }, { 37, 3 } }));
}

TEST (RenderSession, LengthIsTheLastEventPlusTheTail)
{
    // With no events the length is the tail alone: 2 s × 44100 = 88200. Otherwise it is the last
    // event's sample plus one plus the tail: 999 + 1 + 0.5 × 48000 = 25000.
    EXPECT_EQ (renderLength ({}, 44100.0, 2.0), 88200);
    EXPECT_EQ (renderLength ({ note (0, 1), note (999, 2) }, 48000.0, 0.5), 1000 + 24000);
    EXPECT_EQ (renderLength ({ note (999, 2) }, 48000.0, 0.0), 1000);
}
