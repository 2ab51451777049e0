/*
 * Tests installing the factory banks from the zip archive built into the plug-in into a user's
 * data folder. The FactoryBanks fixture sets factoryBanks to the carried archive, so each
 * makeProcessor installs any missing banks. The tests compare the written files with the source
 * tree's banks and check that existing files are never replaced. They also check that an
 * unwritable folder gives warnings yet a processor that plays, and that stale temporary files of
 * killed writes are removed. installMissingFactoryBanks and createFileWithContent are also driven
 * directly with small archives and paths.
 */
#include <support/ProcessorFixture.h>
#include <core/DataFolderLock.h>
#include <core/FactoryBanks.h>
#include <BankData.h>

namespace
{
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    juce::File sourceBank (int index)
    {
        // The reference bank in the source tree's resources/banks folder, at ZK_SOURCE_DIR.
        return juce::File (ZK_SOURCE_DIR).getChildFile ("resources/banks").getChildFile (bankFileNames[index]);
    }

    // The archive data held in BankData, wrapped without the tests writing it anywhere first.
    const FactoryBankArchive carried { BankData::FactoryBanks_zip, (size_t) BankData::FactoryBanks_zipSize };

    struct FactoryBanks : ProcessorFixture
    {
        FactoryBanks()    { factoryBanks = carried; }
    };
}

TEST_F (FactoryBanks, AFreshDataFolderGetsEveryFactoryBankAsTheSourceTreeHoldsIt)
{
    const auto folder = tmp["new user"];
    // The folder does not exist yet. The path is given with a trailing separator.
    auto p = makeProcessor (folder.getFullPathName() + "/");

    for (int i = 0; i < bankFileCount; ++i)
    {
        // The user bank is skipped because it is not installed from the archive.
        if (i != userBankIndex)
        {
            EXPECT_EQ (bytesOf (folder.getChildFile (bankFileNames[i])), bytesOf (sourceBank (i))) << bankFileNames[i];
        }
    }

    EXPECT_TRUE (p->takePendingWarnings().empty());
    std::vector<ProgramRecord> misc (bankProgramCount);
    ASSERT_TRUE (loadBankFile (sourceBank (0), misc.data()));
    // Program 0's name equals the first record of the source miscellaneous bank, so bank 0 was
    // loaded from the freshly written files.
    EXPECT_EQ (p->getProgramName (0), recordText (misc[0].name)) << "bank 0 loaded from the files just written";
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles), bankFileCount);
    // The counts with and without hidden files are both bankFileCount, so no hidden temporary file
    // survived.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), bankFileCount) << "no temporary file left behind";
}

TEST_F (FactoryBanks, AnExistingFileIsNeverReplacedWhateverItHolds)
{
    writeBank (2, "My lead");                              // a factory bank with the user's edits
    tmp[bankFileNames[4]].replaceWithText ("not a bank");  // even a broken one stays the user's
    const auto edited = bytesOf (tmp[bankFileNames[2]]);

    auto p = makeProcessor();

    EXPECT_EQ (bytesOf (tmp[bankFileNames[2]]), edited);
    EXPECT_EQ (tmp[bankFileNames[4]].loadFileAsString(), "not a bank");
    // Bank 3 did not exist, so it is installed while the banks beside it are left as they were.
    EXPECT_EQ (bytesOf (tmp[bankFileNames[3]]), bytesOf (sourceBank (3))) << "the missing ones arrive";
    EXPECT_TRUE (p->takePendingWarnings().empty());
}

TEST_F (FactoryBanks, ADataFolderThatCannotBeWrittenGivesAClearWarningAndAWorkingPlugIn)
{
    const auto blocker = tmp["not a folder"];
    blocker.replaceWithText ("x");
    // The folder path runs through a plain file, so nothing can be created there.
    const auto folder = blocker.getFullPathName() + "/";
    auto p = makeProcessor (folder);

    // Three warnings, in this order: installing the banks, creating the user bank, loading the
    // default bank.
    EXPECT_EQ (warningTexts (*p), (std::vector<juce::String> { "Could not write the factory banks into " + folder,
                                                                "Could not create USER_Sounds.ZanthorBank",
                                                                "Could not load default bank. Check your installation" }));
    // With no bank loaded, program 0 is the init program.
    EXPECT_EQ (p->getProgramName (0), "Init Program");
    std::vector<float> out;
    // Note 60 over 4096 samples must give at least one nonzero sample.
    render (*p, midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 } }), &out, 4096);
    EXPECT_TRUE (std::any_of (out.begin(), out.end(), [] (float x) { return x != 0.0f; })) << "plays the init program";
}

TEST (FactoryBankArchive, OnlyWholeFactoryBanksUnderTheirOwnNamesAreWritten)
{
    juce::MemoryBlock bank;
    sourceBank (1).loadFileAsData (bank);

    struct Case
    {
        const char* what;
        juce::String entryName;
        juce::MemoryBlock content;
        bool reportsSuccess;
        const char* writtenAs;   // nullptr: nothing may appear
    };

    // A ../ path and the user bank are ignored but still reported as success. A 1000-byte bank and
    // an all-zero one are reported as failure. In each case except the first, nothing may be
    // written.
    const Case cases[] = {
        { "a factory bank",           bankFileNames[1],                     bank,                              true,  bankFileNames[1] },
        { "a path out of the folder", juce::String ("../") + bankFileNames[1], bank,                           true,  nullptr },
        { "the user bank",            bankFileNames[userBankIndex],         bank,                              true,  nullptr },
        { "a short bank",             bankFileNames[2],                     juce::MemoryBlock (bank.getData(), 1000), false, nullptr },
        { "a bank of no known magic", bankFileNames[3],                     juce::MemoryBlock (bank.getSize(), true), false, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TempFolder tmp;
        const auto folder = tmp["data"];

        juce::ZipFile::Builder builder;
        builder.addEntry (new juce::MemoryInputStream (c.content, true), 9, c.entryName, juce::Time());
        juce::MemoryOutputStream zip;
        ASSERT_TRUE (builder.writeToStream (zip, nullptr));

        EXPECT_EQ (installMissingFactoryBanks ({ zip.getData(), zip.getDataSize() }, folder), c.reportsSuccess);

        // Searches all of tmp.folder, not only data, so a file escaping through ../ would land
        // there and be counted.
        const auto files = tmp.folder.findChildFiles (juce::File::findFiles, true);
        if (c.writtenAs == nullptr)
        {
            EXPECT_TRUE (files.isEmpty());
        }
        else
        {
            ASSERT_EQ (files.size(), 1);
            EXPECT_EQ (files[0], folder.getChildFile (c.writtenAs));
            EXPECT_EQ (bytesOf (files[0]), c.content);
        }
    }

    TempFolder tmp;
    const char garbage[] = "PK\x03\x04 this is no archive";
    // Bytes that open like a zip but hold no entries, and an empty buffer, both count as success
    // with nothing to install.
    EXPECT_TRUE (installMissingFactoryBanks ({ garbage, sizeof (garbage) }, tmp.folder)) << "nothing in it is missing";
    EXPECT_TRUE (installMissingFactoryBanks ({}, tmp.folder));
    EXPECT_TRUE (tmp.folder.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

TEST (CreateFileWithContent, CreatesWholeFilesAndNeverReplacesOne)
{
    TempFolder tmp;
    const char text[] = "content";

    // Missing parent folders a/b are created on the way.
    EXPECT_EQ (createFileWithContent (tmp["a/b/new"], text, 7), FileCreation::created);
    EXPECT_EQ (tmp["a/b/new"].loadFileAsString(), "content");

    tmp["old"].replaceWithText ("mine");
    EXPECT_EQ (createFileWithContent (tmp["old"], text, 7), FileCreation::exists);
    EXPECT_EQ (tmp["old"].loadFileAsString(), "mine");

    // A file cannot be made under "old", because "old" is a plain file.
    EXPECT_EQ (createFileWithContent (tmp["old/child"], text, 7), FileCreation::failed) << "the parent is a file";
    // The ".*" pattern finds any hidden temporary file; none may remain.
    EXPECT_EQ (tmp.folder.findChildFiles (juce::File::findFiles, true, ".*").size(), 0) << "no temporary file left";
}

// A plug-in killed while it wrote left its temporary files; the next load removes its own, once
// they are too old to belong to a write in progress, and nothing else.
TEST_F (FactoryBanks, LoadingRemovesTheTemporaryFilesOfKilledWrites)
{
    // "old" is two minutes back and "recent" ten seconds back. Only the old ones are treated as
    // left over from a killed write.
    const auto old = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (2);
    const auto recent = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (10);
    // Half a bank of zeros, so none of these files is a valid bank.
    const juce::MemoryBlock half (bankFileSize / 2, true);

    // Removed: old files whose name holds _temp plus hex digits, with or without an _ and a number
    // after them, and ends in .ZanthorBank or .xml, whether hidden or not. Kept: the recent one, a
    // non-hex suffix, a trailing .bak, a .txt file and a name without _temp.
    const struct { const char* name; juce::Time modified; bool kept; } files[] = {
        { ".Kelvari-SoundFX_temp414b6bee.ZanthorBank",            old,    false },
        { ".USER_Sounds_temp9a_2.ZanthorBank",                    old,    false },   // a second name drawn
        { ".Extra Kelvari-Extra_Sounds_tempff.ZanthorBank",       old,    false },
        { "Settings_temp1c2d3e.xml",                              old,    false },
        { ".MidiMap_temp7.xml",                                   old,    false },
        { ".Kelvari-Leads_temp00c0ffee.ZanthorBank",              recent, true },    // a write may be going on
        { ".Kelvari-Leads_tempxyz.ZanthorBank",                   old,    true },
        { ".Kelvari-Leads_temp12.ZanthorBank.bak",                old,    true },
        { "notes_temp12.txt",                                     old,    true },
        { "Kelvari-Leads_copy.ZanthorBank",                       old,    true },
    };

    for (const auto& f : files)
    {
        ASSERT_TRUE (tmp[f.name].replaceWithData (half.getData(), half.getSize()));
        ASSERT_TRUE (tmp[f.name].setLastModificationTime (f.modified));
    }

    // Building the processor runs the cleanup and installs the missing banks.
    auto p = makeProcessor();

    for (const auto& f : files)
        EXPECT_EQ (tmp[f.name].existsAsFile(), f.kept) << f.name;

    EXPECT_EQ (bytesOf (tmp[bankFileNames[4]]), bytesOf (sourceBank (4))) << "the bank itself is written whole";
    // No lock file is left in the folder once the processor has been made.
    EXPECT_FALSE (tmp[DataFolderLock::lockFileName].exists());
}
