#include <support/CountedAllocations.h>
#include <support/ProcessorFixture.h>

#include <vector>

#include <sys/resource.h>

using Realtime = ProcessorFixture;

TEST_F (Realtime, CountedAllocationsSeeTheFrameworksHeapBlocks)
{
    CountedAllocations allocations;
    juce::AudioBuffer<float> buffer (1, 4096);
    EXPECT_GT (allocations.count(), 0);
}

// However a host sizes its blocks, longer or shorter than it announced or without channels,
// the block callback takes nothing from the heap.
TEST_F (Realtime, BlocksOfAnyLengthDoNotAllocate)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 64);

    std::vector<juce::AudioBuffer<float>> blocks;
    for (auto [channels, samples] : { std::pair { 2, 64 }, { 2, 16 }, { 2, 64 }, { 2, 1000 }, { 1, 4096 }, { 0, 300 }, { 2, 65 }, { 2, 64 } })
        blocks.emplace_back (channels, samples);

    std::vector<juce::MidiBuffer> midi (blocks.size());
    midi.front().addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi[3].addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 900);

    CountedAllocations allocations;

    for (size_t i = 0; i < blocks.size(); ++i)
        p->processBlock (blocks[i], midi[i]);

    EXPECT_EQ (allocations.count(), 0);
}

namespace
{
    long minorFaultsOfThisThread()
    {
        rusage usage {};
        getrusage (RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    }
}

// The echo writes into a new page of its line every 1024 samples. Backed by prepareToPlay, the
// line takes no page faults while blocks render: the first 2.7 s of echo would take one per page.
TEST_F (Realtime, TheEchoTakesNoPageFaultsInBlocks)
{
    auto p = makeProcessor();
    p->prepareToPlay (48000.0, 256);
    p->params[(size_t) paramIndexFromId ("voltype")]->setValue (valueFromStep (127, 100));

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer notes, none;
    notes.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    p->processBlock (buffer, notes);

    // Once through everything a block runs, so that only the line's pages can fault from here.
    for (int b = 0; b < 8; ++b)
        p->processBlock (buffer, none);

    const auto before = minorFaultsOfThisThread();
    for (int b = 0; b < 48000 * 2 / 256; ++b)
        p->processBlock (buffer, none);

    // A few for what the system does on its own (a page moved between memory nodes, say).
    EXPECT_LT (minorFaultsOfThisThread() - before, 10);
}
