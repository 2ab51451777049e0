/*
 * Checks each factory bank, with one test instance per bank index. The bank file in the source
 * tree must equal a fresh build from its text source and must load with every program. Each
 * program is played through the bank's standard phrase and must stay finite, peak above -40 dB and
 * below 1.0, and fall below -60 dB in its tail unless it may ring on.
 */
#include <FactoryBanks.h>
#include <ProgramRender.h>
#include <gtest/gtest.h>
#include <cmath>

namespace
{
    const juce::File bankFolder = juce::File (ZK_SOURCE_DIR).getChildFile ("resources/banks");

    // A zero or negative peak gives -999 instead of minus infinity, so silence fails the
    // audibility check and passes the tail check. A peak of 0.01 gives -40.
    float dB (float x)   { return x > 0.0f ? 20.0f * std::log10 (x) : -999.0f; }

    std::vector<ProgramRecord> loadFactoryBank (int index)
    {
        std::vector<ProgramRecord> records ((size_t) bankProgramCount);
        // A rejected file comes back empty, so the callers' size check fails instead of reading
        // default records.
        if (! loadBankFile (bankFolder.getChildFile (bankFileNames[index]), records.data()))
            records.clear();
        return records;
    }

    // A drone may ring on by name, and the echo carries a sound on by design.
    bool mayRingOn (const ProgramRecord& record)
    {
        // Case-insensitive name match, or a voltype step above 0 among the steps the record
        // applies.
        return recordText (record.name).containsIgnoreCase ("drone")
               || appliedSteps (record)[(size_t) paramIndexFromId ("voltype")] > 0;
    }
}

class FactoryBank : public ::testing::TestWithParam<int> {};

TEST_P (FactoryBank, FileIsBuiltFromItsCurrentSource)
{
    const int index = GetParam();
    const auto built = buildFactoryBank (bankFolder.getChildFile (factoryBankSourceFiles[index]));
    ASSERT_EQ (built.error, "");

    juce::MemoryBlock onDisk;
    ASSERT_TRUE (bankFolder.getChildFile (bankFileNames[index]).loadFileAsData (onDisk)) << bankFileNames[index];
    EXPECT_TRUE (onDisk == built.image) << bankFileNames[index] << " is out of date: run scripts/make-banks.sh";

    const auto records = loadFactoryBank (index);
    EXPECT_EQ (records.size(), (size_t) bankProgramCount) << "the processor's loader rejects it";
}

// Plays the bank's standard phrase (a single hit for the drum kit) through every program.
TEST_P (FactoryBank, EveryProgramIsAudibleCleanAndEnds)
{
    const int index = GetParam();
    const auto records = loadFactoryBank (index);
    ASSERT_EQ (records.size(), (size_t) bankProgramCount);
    const auto phrase = standardPhrase (index);
    ProgramRenderer renderer (44100.0);

    for (int n = 0; n < bankProgramCount; ++n)
    {
        const auto& record = records[(size_t) n];
        const auto m = renderer.render (record, phrase);
        const auto what = juce::String (bankFileNames[index]) + " " + juce::String (n) + " " + recordText (record.name);

        // ASSERT ends the whole test at the first non-finite program, since its peak figures would
        // mean nothing.
        ASSERT_TRUE (m.finite) << what;
        EXPECT_GT (dB (m.peak), -40.0f) << what << " is inaudible";
        EXPECT_LT (m.peak, 1.0f) << what << " clips";
        if (! mayRingOn (record))
        {
            EXPECT_LT (dB (m.tailPeak), -60.0f) << what << " still sounds 10 s after its last note-off";
        }
    }
}

// Each instance is named after its source file up to the first dot, so a source "x.txt" runs as
// the instance "x".
INSTANTIATE_TEST_SUITE_P (Banks, FactoryBank, ::testing::Range (0, factoryBankCount),
                          [] (const auto& bank) { return juce::String (factoryBankSourceFiles[bank.param])
                                                             .upToFirstOccurrenceOf (".", false, false).toStdString(); });
