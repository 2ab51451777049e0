#include <support/CountedAllocations.h>
#include <support/ProcessorFixture.h>

#include <vector>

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
