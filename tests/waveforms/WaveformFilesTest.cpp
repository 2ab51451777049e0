/*
 * Checks that each committed waveform file agrees exactly with the copy embedded as a resource and
 * with the generator's output, and that the saw cycle table holds the saw file. Every entry in
 * tables goes through the same checks, so a further table needs only a further entry.
 */
#include "WaveTableFile.h"

#include <WaveData.h>
#include <engine/SawCycle.h>
#include <WaveShapes.h>

#include <gtest/gtest.h>

#include <iterator>

namespace
{

struct TableCase
{
    const char* name;
    std::size_t length;
    const char* resource;
    int resourceSize;
    // Builds the table afresh, to be compared sample for sample with the file.
    std::vector<int16_t> (*generate)();
};

const TableCase tables[] = {
    { "saw", 734, WaveData::saw_raw, WaveData::saw_rawSize, zk::waves::makeSaw },
    { "pulse", 188347, WaveData::pulse_raw, WaveData::pulse_rawSize, zk::waves::makePulse },
    { "noise", 87650, WaveData::noise_raw, WaveData::noise_rawSize, zk::waves::makeNoise },
};

} // namespace

TEST (WaveformFiles, HaveTheirLengthsAndAreWhatIsEmbedded)
{
    for (const auto& t : tables)
    {
        const auto file = loadWaveTable (t.name);
        EXPECT_EQ (file.size(), t.length) << t.name;
        // The size is in bytes, two per sample. ASSERT ends the whole test before a resource of
        // the wrong size is decoded.
        ASSERT_EQ ((std::size_t) t.resourceSize, 2 * t.length) << t.name;
        EXPECT_EQ (samplesFromLittleEndian (t.resource, (std::size_t) t.resourceSize), file) << t.name;
    }
}

// A stale commit after a generator change, or a generator whose output depends on the
// machine, shows up here.
TEST (WaveformFiles, AreExactlyWhatTheGeneratorMakes)
{
    for (const auto& t : tables)
        EXPECT_EQ (t.generate(), loadWaveTable (t.name)) << t.name << ": re-run zk_make_waveforms and commit";
}

TEST (WaveformFiles, SawCycleTableHoldsTheSawResource)
{
    const auto saw = loadWaveTable ("saw");
    // Sizes are compared first, so that a length mismatch reports plainly rather than as unequal
    // vectors.
    ASSERT_EQ (std::size (sawCycle), saw.size());
    EXPECT_EQ (std::vector<int16_t> (std::begin (sawCycle), std::end (sawCycle)), saw);
}
