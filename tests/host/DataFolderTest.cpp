/*
 * Loads the plug-in with no data folder present. The test then expects byte-for-byte copies of
 * each factory bank from the source resources, and program 0 named after the first record of bank
 * 0.
 */
#include "HostFixture.h"
#include <core/BankFile.h>

// A deliverable copied into a host's folder by hand, without the install step, on a new account.
TEST_P (HostTest, AFreshDataFolderGetsTheFactoryBanksThatTheBinaryCarries)
{
    ASSERT_FALSE (home.dataFolder().exists());
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    const auto source = juce::File (ZK_SOURCE_DIR).getChildFile ("resources/banks");

    for (int i = 0; i < bankFileCount; ++i)
    {
        // The user bank has no factory copy to compare against, so it is skipped.
        if (i == userBankIndex)
            continue;

        juce::MemoryBlock written, expected;
        home.dataFolder().getChildFile (bankFileNames[i]).loadFileAsData (written);
        source.getChildFile (bankFileNames[i]).loadFileAsData (expected);
        EXPECT_EQ (written, expected) << bankFileNames[i];
    }

    std::vector<ProgramRecord> bankZero ((size_t) bankProgramCount);
    ASSERT_TRUE (loadBankFile (source.getChildFile (bankFileNames[0]), bankZero.data()));
    EXPECT_EQ (plugin->getProgramName (0), recordText (bankZero[0].name)) << "the factory programs, not init programs";
}
