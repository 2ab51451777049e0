/*
 * Tests reading and writing bank files, each one bankFileSize image of bankProgramCount program
 * records, and single program files. Loads are checked against a sentinel bank filled with byte
 * 0x77, so any write into the records by a rejected load shows up. Saves are checked for exact
 * size, the overwrite rule, clearing of unused data, creation of missing folders and that no
 * temporary file is left. Program files must round-trip, and parseProgramImage must reject short,
 * null or all-zero input without touching the record.
 */
#include <support/TempFolder.h>
#include <core/BankFile.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
    // A valid bank in which each record holds the init program for its own index.
    std::vector<ProgramRecord> initBank()
    {
        std::vector<ProgramRecord> bank (bankProgramCount);
        for (int i = 0; i < bankProgramCount; ++i)
            makeInitProgram (bank[(size_t) i], i);
        return bank;
    }

    std::vector<ProgramRecord> sentinelBank()
    {
        std::vector<ProgramRecord> bank (bankProgramCount);
        // Fills the records byte by byte, treating ProgramRecord as plain bytes, so that
        // isSentinel can spot any byte a load changed.
        std::memset (bank.data(), 0x77, sizeof (ProgramRecord) * bank.size());
        return bank;
    }

    bool isSentinel (const std::vector<ProgramRecord>& bank)
    {
        const auto* p = reinterpret_cast<const uint8_t*> (bank.data());
        // True only if every byte of every record still holds 0x77.
        return std::all_of (p, p + sizeof (ProgramRecord) * bank.size(), [] (uint8_t b) { return b == 0x77; });
    }

    // An ASSERT inside a void helper returns only from the helper, so a failed write does not stop
    // the calling test.
    void writeFile (const juce::File& f, const juce::MemoryBlock& data) { ASSERT_TRUE (f.replaceWithData (data.getData(), data.getSize())); }
}

TEST (BankFile, NamesEndInTheBankExtensionWithTheUserBankLast)
{
    // Every name ends in the bank extension. Index 0 is the miscellaneous bank and userBankIndex
    // names the user bank.
    for (auto* name : bankFileNames)
        EXPECT_TRUE (juce::String (name).endsWith (".ZanthorBank")) << name;

    EXPECT_STREQ (bankFileNames[0], "Zanthor_Miscellanea.ZanthorBank");
    EXPECT_STREQ (bankFileNames[userBankIndex], "USER_Sounds.ZanthorBank");
}

TEST (BankFile, LoadAcceptsOnlyWholeBanksWithAKnownFirstMagic)
{
    TempFolder tmp;
    auto image = makeBankImage (initBank().data());
    // Copies the image and writes magic little-endian into its first four bytes, byte i being
    // magic >> 8i. So 0x11223344 is stored as 44 33 22 11.
    auto withMagic = [&] (int32_t magic)
    {
        auto m = image;
        auto* p = static_cast<uint8_t*> (m.getData());
        for (int i = 0; i < 4; ++i)
            p[i] = (uint8_t) ((uint32_t) magic >> (8 * i));
        return m;
    };

    // Full size, but only the first record is copied and the rest is zero. It is still accepted,
    // because only the first record's magic is checked.
    juce::MemoryBlock firstOnly (bankFileSize, true);
    firstOnly.copyFrom (image.getData(), 0, programRecordSize);

    struct Case { const char* what; juce::MemoryBlock bytes; bool accepted; };
    // Only an image of exactly bankFileSize bytes is accepted, and only with a known magic in the
    // first record. An all-zero image fails on its magic even though its size is right.
    const Case cases[] = {
        { "exact",              image,                                      true },
        { "legacy magic",       withMagic (legacyProgramMagic),             true },
        { "later records zero", firstOnly,                                  true },
        { "one byte short",     juce::MemoryBlock (image.getData(), bankFileSize - 1), false },
        { "one byte long",      [&] { auto m = image; m.append ("x", 1); return m; }(), false },
        { "empty",              juce::MemoryBlock(),                        false },
        { "unknown magic",      withMagic (packFourCC ('Q', 'v', 'z', 'x')), false },
        { "all zero",           juce::MemoryBlock (bankFileSize, true),     false },
    };

    for (const auto& c : cases)
    {
        // The same file is rewritten for each case, so one case's bytes cannot leak into the next.
        const auto file = tmp["bank.ZanthorBank"];
        writeFile (file, c.bytes);
        auto bank = sentinelBank();
        EXPECT_EQ (loadBankFile (file, bank.data()), c.accepted) << c.what;

        // An accepted load replaces record 0, so its name becomes the init program's.
        if (c.accepted)
            EXPECT_EQ (recordText (bank[0].name), "Init Program") << c.what;
        else
            EXPECT_TRUE (isSentinel (bank)) << c.what << ": a rejected bank must leave the records alone";
    }

    auto bank = sentinelBank();
    // A missing file and a path that is a directory both fail and leave the records unchanged.
    EXPECT_FALSE (loadBankFile (tmp["missing.ZanthorBank"], bank.data()));
    EXPECT_FALSE (loadBankFile (tmp.folder, bank.data()));
    EXPECT_TRUE (isSentinel (bank));
}

TEST (BankFile, SaveRespectsOverwriteAndWritesAWholeCleanBank)
{
    TempFolder tmp;
    // Neither folder exists yet, so the save has to create them.
    const auto file = tmp["deep/er/USER_Sounds.ZanthorBank"];
    auto bank = initBank();

    // Stray data in unused entries and the reserved tail never reaches the file.
    std::strcpy (bank[3].params[200].id, "ghost");
    bank[3].params[200].value = 9;
    bank[3].reserved[0] = 1;

    EXPECT_EQ (saveBankFile (file, false, bank.data()), BankSaveResult::written) << "missing folders are created";
    EXPECT_EQ (file.getSize(), (juce::int64) bankFileSize);
    // The save clears the stray parameter in the caller's bank as well. That is why the byte
    // comparison below matches the cleaned bank.
    EXPECT_EQ (bank[3].params[200].value, 0);

    auto loaded = sentinelBank();
    ASSERT_TRUE (loadBankFile (file, loaded.data()));
    // The file read back matches the cleaned bank byte for byte over the whole bankFileSize.
    EXPECT_EQ (std::memcmp (loaded.data(), bank.data(), bankFileSize), 0);

    const auto before = file.loadFileAsString();
    setRecordText (bank[0].name, "Changed");
    // Without overwrite, an existing file gives exists and its contents stay as they were.
    EXPECT_EQ (saveBankFile (file, false, bank.data()), BankSaveResult::exists);
    EXPECT_EQ (file.loadFileAsString(), before) << "an existing file is left alone without overwrite";

    EXPECT_EQ (saveBankFile (file, true, bank.data()), BankSaveResult::written);
    ASSERT_TRUE (loadBankFile (file, loaded.data()));
    EXPECT_EQ (recordText (loaded[0].name), "Changed");

    // Exactly one entry remains in the folder: the bank itself.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1)
        << "no temporary file is left behind";
    // A null bank gives failed, even with overwrite allowed.
    EXPECT_EQ (saveBankFile (file, true, nullptr), BankSaveResult::failed);
}

TEST (BankFile, SaveFailsCleanlyWhereNoFileCanBe)
{
    TempFolder tmp;
    auto bank = initBank();
    const auto folder = tmp["a folder"];
    folder.createDirectory();
    // The target is an existing directory, so no file can take its place.
    EXPECT_EQ (saveBankFile (folder, true, bank.data()), BankSaveResult::failed);

    const auto blocker = tmp["plain file"];
    blocker.replaceWithText ("x");
    // The parent path is a plain file, so the save fails and the blocking file keeps its text.
    EXPECT_EQ (saveBankFile (blocker.getChildFile ("bank.ZanthorBank"), true, bank.data()), BankSaveResult::failed);
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}

TEST (ProgramFile, RoundTripsAndRejectsWrongSizesOrMagic)
{
    TempFolder tmp;
    ProgramRecord r;
    makeInitProgram (r, 9);
    setRecordText (r.name, "Lead");
    r.params[0].value = 100;

    const auto file = tmp["Lead.ZanthorProgram"];
    ASSERT_TRUE (saveProgramFile (file, r));
    EXPECT_EQ (file.getSize(), (juce::int64) programRecordSize);

    ProgramRecord back;
    ASSERT_TRUE (loadProgramFile (file, back));
    // After the round trip every byte of the record is equal, not only the edited name and
    // parameter.
    EXPECT_EQ (std::memcmp (&back, &r, sizeof (r)), 0);

    const auto image = makeProgramImage (r);
    ProgramRecord untouched;
    makeInitProgram (untouched, 1);
    const auto copy = untouched;
    // Three rejects: one byte short, a null pointer, and zero bytes carrying no known magic.
    EXPECT_FALSE (parseProgramImage (image.getData(), programRecordSize - 1, untouched));
    EXPECT_FALSE (parseProgramImage (nullptr, programRecordSize, untouched));
    juce::MemoryBlock zeros (programRecordSize, true);
    EXPECT_FALSE (parseProgramImage (zeros.getData(), zeros.getSize(), untouched));
    EXPECT_EQ (std::memcmp (&untouched, &copy, sizeof (copy)), 0);
}
