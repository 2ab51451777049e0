/*
 * Checks how the processor applies program records and edits banks. A record names parameters by
 * id; applying it sets those it names and puts the rest at their table defaults. Edits of the
 * window (store, init, swap, paste, overwrite) return an EditResult, saved or a reason nothing
 * changed, and on every refusal the tests compare the file's bytes and the processor's programs
 * before and after. Files are prepared with writeBank and read back with loadBankFile, and the
 * fixture's nowMs clock times host program changes against a state restore.
 */
#include <support/ProcessorFixture.h>
#include <cstring>
#include <functional>

using Edit = Zanthor_kyxAudioProcessor::EditResult;

struct Programs : ProcessorFixture
{
    // Reads the user bank file back as records; a failed load fails the test, but the vector is
    // still returned.
    std::vector<ProgramRecord> userBankOnDisk()
    {
        std::vector<ProgramRecord> file (bankProgramCount);
        EXPECT_TRUE (loadBankFile (tmp[bankFileNames[userBankIndex]], file.data()));
        return file;
    }
};

namespace
{
    // Builds a record named "Partial" holding only the given id and value pairs, every other slot
    // left as clearProgram leaves it, so applying it shows the fallback to defaults.
    ProgramRecord recordWith (std::initializer_list<std::pair<const char*, int>> entries)
    {
        ProgramRecord r;
        clearProgram (r);
        r.magic = programMagic;
        setRecordText (r.name, "Partial");
        int slot = 100;   // entries are matched by id, not position
        for (const auto& e : entries)
        {
            std::strncpy (r.params[slot].id, e.first, sizeof (r.params[slot].id));
            r.params[slot++].value = e.second;
        }
        return r;
    }
}

TEST_F (Programs, ApplyingAProgramSetsNamedParametersAndDefaultsTheRest)
{
    auto p = makeProcessor();
    // Parameter 18 is moved off its default first, so the fallback on apply is visible.
    p->params[18]->setValue (1.0f);
    HostSpy host;
    p->addListener (&host);

    // "Volume" differs from "volume" only in case and "nosuch" names no parameter; the expected
    // step 100 shows ids match exactly and an unknown id is skipped.
    p->applyProgram (recordWith ({ { "volume", 100 }, { "Volume", 3 }, { "nosuch", 1 } }));

    EXPECT_EQ (step (*p, 0), 100);
    EXPECT_EQ (step (*p, 18), parameterTable[18].defaultStep) << "unnamed parameters fall back to their defaults";
    p->prepareToPlay (48000.0, 512);
    EXPECT_EQ (p->synth->lastValue[0], 100) << "the engine built after the program gets its steps";
    EXPECT_EQ (p->synth->lastValue[18], parameterTable[18].defaultStep);
    // 100/127 is step 100 normalized; parameter 18 returning to its default is not sent to
    // listeners.
    ASSERT_EQ (host.parameterChanges.size(), 1u) << "only named parameters are announced";
    EXPECT_EQ (host.parameterChanges[0], std::make_pair (0, 100.0f / 127.0f));
    EXPECT_EQ (recordText (p->workingPrograms[0].name), "Partial");
    p->removeListener (&host);
}

TEST_F (Programs, OutOfRangeStepsAndDuplicateIdsAreHandled)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 512);
    const auto engineVolume = p->synth->lastValue[0];

    // Volume 200 is above its 127 steps, waveform1 5 is above its top step 2, and lfowave appears
    // twice.
    p->applyProgram (recordWith ({ { "volume", 200 }, { "waveform1", 5 }, { "lfowave", 1 }, { "lfowave", 4 } }));

    // The parameter holds 200/127, above the normalized top, and that value is kept from the
    // engine, while the out-of-range waveform reaches it clamped.
    EXPECT_FLOAT_EQ (p->params[0]->getValue(), 200.0f / 127.0f);
    EXPECT_EQ (p->synth->lastValue[0], engineVolume) << "the engine is not told";
    EXPECT_EQ (p->synth->lastValue[2], 2) << "a waveform step above its max arrives held at the max";
    EXPECT_EQ (step (*p, 22), 4) << "the later duplicate wins";
    EXPECT_EQ (p->synth->lastValue[22], 4);

    render (*p, {}, nullptr, 16);
    EXPECT_EQ (p->synth->lastValue[0], engineVolume) << "nor by the next block";
}

// The volume step withheld from the engine must not stick: once the parameter is set to 1.0, the
// next block sends step 127.
TEST_F (Programs, AStepNotSentAfterAProgramIsSentOnceTheParameterMoves)
{
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 512);
    const auto engineVolume = p->synth->lastValue[0];
    p->applyProgram (recordWith ({ { "volume", 200 } }));
    ASSERT_EQ (p->synth->lastValue[0], engineVolume);

    p->params[0]->setValue (1.0f);
    render (*p, {}, nullptr, 16);
    EXPECT_EQ (p->synth->lastValue[0], 127) << "the engine must not keep the previous program's step";
}

TEST_F (Programs, StoreInitAndSwapWriteTheUserBank)
{
    writeBank (userBankIndex, "User");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBank (userBankIndex));
    EXPECT_EQ (p->currentBank, userBankIndex);
    HostSpy host;
    p->addListener (&host);

    p->params[0]->setValue (valueFromStep (127, 33));
    // Storing into slot 12 writes the current values, step 33 for parameter 0, under both name
    // fields, makes 12 the current program and tells listeners once; slot 13 is checked as a
    // neighbour left alone.
    EXPECT_EQ (p->storeProgram (12, "Stored"), Edit::saved);
    EXPECT_EQ (p->getCurrentProgram(), 12);
    EXPECT_EQ (host.displayUpdates, 1) << "the host sees the new program index";

    auto file = userBankOnDisk();
    EXPECT_EQ (recordText (file[12].name), "Stored");
    EXPECT_EQ (recordText (file[12].secondName), "Stored");
    EXPECT_EQ (file[12].params[0].value, 33);
    EXPECT_EQ (recordText (p->workingPrograms[12].name), "Stored");
    EXPECT_EQ (recordText (file[13].name), "User 13");

    // Init writes an init program whose second name carries the slot number.
    EXPECT_EQ (p->initUserProgram (13), Edit::saved);
    file = userBankOnDisk();
    EXPECT_EQ (recordText (file[13].name), "Init Program");
    EXPECT_EQ (recordText (file[13].secondName), "Init Program 13");

    // Swap exchanges the two records both in the file and in memory, as bankProgramName shows.
    EXPECT_EQ (p->swapUserPrograms (12, 20), Edit::saved);
    file = userBankOnDisk();
    EXPECT_EQ (recordText (file[20].name), "Stored");
    EXPECT_EQ (recordText (file[12].name), "User 20");
    EXPECT_EQ (p->bankProgramName (20), "Stored");

    EXPECT_EQ (p->swapUserPrograms (12, 20), Edit::saved);
    EXPECT_EQ (recordText (userBankOnDisk()[12].name), "Stored") << "swapping twice restores the order";
    p->removeListener (&host);
}

// Every bank edit of the window either reaches the file or changes nothing at all, and the USER
// bank file is written only from an array that holds the USER bank.
TEST_F (Programs, BankEditsThatCannotBeMadeChangeNothing)
{
    // Each edit is tried twice: with bank 2 loaded it must return notUserBank, and with the user
    // bank loaded but its path pointed at a copy that cannot be replaced it must return notSaved.
    // Either way the file bytes, the stored names and the current program stay.
    writeBank (2, "Lead");
    writeBank (userBankIndex, "User");
    const auto userFile = tmp[bankFileNames[userBankIndex]];
    juce::MemoryBlock userBefore;
    userFile.loadFileAsData (userBefore);

    struct Case { const char* what; std::function<Edit (Zanthor_kyxAudioProcessor&)> run; };
    const Case edits[] = {
        { "store",  [] (auto& p) { return p.storeProgram (4, "Stored"); } },
        { "init",   [] (auto& p) { return p.initUserProgram (4); } },
        { "swap",   [] (auto& p) { return p.swapUserPrograms (4, 5); } },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.what);
        auto p = makeProcessor();
        p->takePendingWarnings();
        ASSERT_TRUE (p->loadBank (2));
        EXPECT_EQ (edit.run (*p), Edit::notUserBank) << "the array holds another bank's programs";
        EXPECT_EQ (p->bankProgramName (4), "Lead 4");

        ASSERT_TRUE (p->loadBank (userBankIndex));
        // The write now fails, so memory must not take the edit.
        p->bankFilePaths[userBankIndex] = unreplaceableCopyOf (userBankIndex);
        EXPECT_EQ (edit.run (*p), Edit::notSaved);
        EXPECT_EQ (p->bankProgramName (4), "User 4") << "memory keeps what the file holds";
        EXPECT_EQ (p->getCurrentProgram(), 0);

        juce::MemoryBlock userAfter;
        userFile.loadFileAsData (userAfter);
        EXPECT_EQ (userAfter, userBefore);
        EXPECT_TRUE (p->takePendingWarnings().empty()) << "the window reports these, not the processor";
    }
}

// Two instances on one data folder, each edit made from the page it loaded long before: every
// edit changes only its own records of the file as it is then, so none undoes the other's.
TEST_F (Programs, EditsOfTwoInstancesOnOneDataFolderAllSurvive)
{
    // Two processors load the same user bank before any edit, then take turns. The expected names
    // show that each edit reread the file and changed only its own slots; slot 42, touched by
    // none, is a control.
    writeBank (3, "Pad");
    writeBank (userBankIndex, "User");
    auto a = makeProcessor();
    auto b = makeProcessor();

    for (auto* p : { a.get(), b.get() })
        ASSERT_TRUE (p->loadBank (userBankIndex));

    // B copies program 7 before any edit, so the paste into 60 must bring "User 7".
    b->copyProgramToClipboard (7);
    a->params[0]->setValue (valueFromStep (127, 33));

    struct Step { const char* what; std::function<Edit()> run; };
    const Step steps[] = {
        { "A stores into 40",   [&] { return a->storeProgram (40, "From A"); } },
        { "B swaps 1 and 20",   [&] { return b->swapUserPrograms (1, 20); } },
        { "A resets 5",         [&] { return a->initUserProgram (5); } },
        { "B pastes into 60",   [&] { return b->pasteClipboard (60); } },
        { "A swaps 2 and 3",    [&] { return a->swapUserPrograms (2, 3); } },
        { "B stores into 41",   [&] { return b->storeProgram (41, "From B"); } },
    };

    for (const auto& s : steps)
        EXPECT_EQ (s.run(), Edit::saved) << s.what;

    const auto file = userBankOnDisk();
    const std::pair<int, const char*> expected[] = {
        { 40, "From A" }, { 1, "User 20" }, { 20, "User 1" }, { 5, "Init Program" },
        { 60, "User 7" }, { 2, "User 3" }, { 3, "User 2" }, { 41, "From B" }, { 42, "User 42" },
    };

    for (const auto& [slot, name] : expected)
        EXPECT_EQ (recordText (file[(size_t) slot].name), name) << "slot " << slot;

    EXPECT_EQ (file[40].params[0].value, 33);
    // B's memory shows A's store and init, so B took in the file during its own later edits.
    EXPECT_EQ (b->bankProgramName (40), "From A") << "memory takes the file's content after an edit";
    EXPECT_EQ (b->bankProgramName (5), "Init Program");

    // Overwrite too, on a factory bank both loaded before either wrote.
    for (auto* p : { a.get(), b.get() })
        ASSERT_TRUE (p->loadBank (3));

    // Overwrite must also keep the other instance's slot: each writes a different program of bank
    // 3.
    a->setCurrentProgram (4);
    b->setCurrentProgram (9);
    EXPECT_EQ (a->overwriteCurrentBank ("A's pad"), Edit::saved);
    EXPECT_EQ (b->overwriteCurrentBank ("B's pad"), Edit::saved);

    std::vector<ProgramRecord> pads (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[3]], pads.data()));
    EXPECT_EQ (recordText (pads[4].name), "A's pad");
    EXPECT_EQ (recordText (pads[9].name), "B's pad");
}

// Memory that did not come from the file, or a file that no longer reads as a bank, is never
// written over: the edit is refused and both stay as they are.
TEST_F (Programs, EditsRefuseABankThatDidNotLoadOrNoLongerReads)
{
    writeBank (0, "Misc");
    writeBank (userBankIndex, "User");
    const auto miscFile = tmp[bankFileNames[0]];
    const auto userFile = tmp[bankFileNames[userBankIndex]];

    juce::MemoryBlock misc;
    miscFile.loadFileAsData (misc);
    // Flipping the first byte leaves bank 0 unreadable, so construction warns and the processor
    // holds init programs for bank 0 that did not come from its file; overwrite and paste must
    // then report notLoaded.
    static_cast<char*> (misc.getData())[0] ^= 0x5a;   // no known magic: the bank does not load
    miscFile.replaceWithData (misc.getData(), misc.getSize());

    auto p = makeProcessor();
    ASSERT_EQ (warningTexts (*p), std::vector<juce::String> { "Could not load default bank. Check your installation" });
    ASSERT_EQ (p->currentBank, 0);
    p->copyProgramToClipboard (3);

    EXPECT_EQ (p->overwriteCurrentBank ("Mine"), Edit::notLoaded);
    EXPECT_EQ (p->pasteClipboard (8), Edit::notLoaded);
    juce::MemoryBlock miscAfter;
    miscFile.loadFileAsData (miscAfter);
    EXPECT_EQ (miscAfter, misc) << "the recoverable file is left as it was";
    EXPECT_EQ (p->bankProgramName (8), "Init Program");

    struct Case { const char* what; std::function<Edit()> run; };
    const Case edits[] = {
        { "store",     [&] { return p->storeProgram (4, "Stored"); } },
        { "init",      [&] { return p->initUserProgram (4); } },
        { "swap",      [&] { return p->swapUserPrograms (4, 5); } },
        { "paste",     [&] { return p->pasteClipboard (4); } },
        { "overwrite", [&] { return p->overwriteCurrentBank ("Over"); } },
    };

    // Ways the user bank file can stop reading as a bank after it loaded: cut short by a byte,
    // replaced by the spoiled bank 0 image, deleted, or turned into a folder. Each edit under each
    // spoil must report unreadable and leave file and memory as they were.
    const struct { const char* what; std::function<void()> spoil; } spoils[] = {
        { "truncated",  [&] { userFile.replaceWithData (misc.getData(), misc.getSize() - 1); } },
        { "no magic",   [&] { userFile.replaceWithData (misc.getData(), misc.getSize()); } },
        { "deleted",    [&] { userFile.deleteFile(); } },
        { "a folder",   [&] { userFile.deleteFile(); userFile.createDirectory(); } },
    };

    for (const auto& spoil : spoils)
    {
        for (const auto& edit : edits)
        {
            SCOPED_TRACE (juce::String (spoil.what) + ", " + edit.what);
            // The user bank is rewritten and reloaded for every pair, so each edit starts from a
            // good load.
            writeBank (userBankIndex, "User");
            ASSERT_TRUE (p->loadBank (userBankIndex));
            p->setCurrentProgram (4);
            spoil.spoil();
            juce::MemoryBlock before;
            userFile.loadFileAsData (before);

            EXPECT_EQ (edit.run(), Edit::unreadable);

            juce::MemoryBlock after;
            userFile.loadFileAsData (after);
            EXPECT_EQ (after, before);
            EXPECT_EQ (userFile.exists(), juce::String (spoil.what) != "deleted") << "nothing appears either";
            EXPECT_EQ (p->bankProgramName (4), "User 4") << "memory keeps what it had";
            userFile.deleteRecursively();
        }
    }
}

TEST_F (Programs, LoadBankSetsTheArrayAndTheIndexTogether)
{
    writeBank (3, "Pad");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBank (3));
    EXPECT_EQ (p->currentBank, 3);
    EXPECT_EQ (p->bankProgramName (9), "Pad 9");

    tmp[bankFileNames[4]].replaceWithText ("not a bank");

    // Bank 4's file holds text and the other indices are refused as well; each failure must leave
    // both currentBank and the loaded programs at bank 3.
    for (int bad : { 4, 5, -1, 8 })
    {
        EXPECT_FALSE (p->loadBank (bad));
        EXPECT_EQ (p->currentBank, 3);
        EXPECT_EQ (p->bankProgramName (9), "Pad 9");
    }
}

TEST_F (Programs, SelectingTheCurrentProgramReloadsItsStoredVersion)
{
    writeBank (0, "Misc", 0, 90);
    auto p = makeProcessor();
    HostSpy host;
    p->addListener (&host);
    p->setCurrentProgram (4);
    p->params[0]->setValue (valueFromStep (127, 12));
    const auto updates = host.displayUpdates;

    p->selectProgram (4);
    EXPECT_EQ (step (*p, 0), 90) << "unsaved edits are discarded";
    EXPECT_EQ (host.displayUpdates, updates + 1);

    juce::MemoryBlock state;
    p->params[0]->setValue (valueFromStep (127, 12));
    p->getStateInformation (state);
    // Restoring the state starts the guard: 150 ms later on the fixture's clock, reselecting the
    // current program keeps the restored step 12 rather than the stored 90.
    p->setStateInformation (state.getData(), (int) state.getSize());
    nowMs += 150;
    p->selectProgram (4);
    EXPECT_EQ (step (*p, 0), 12) << "within 200 ms of a restore only the index moves";
    p->removeListener (&host);
}

TEST_F (Programs, PasteChangesExactlyTheTargetSlotOfTheCurrentBank)
{
    writeBank (3, "Pad");
    auto p = makeProcessor();
    p->takePendingWarnings();
    ASSERT_TRUE (p->loadBank (3));
    EXPECT_EQ (p->pasteClipboard (20), Edit::clipboardEmpty);

    // Copying returns the copied program's name; an index outside the bank copies nothing and
    // returns an empty string.
    EXPECT_EQ (p->copyProgramToClipboard (7), "Pad 7");
    EXPECT_EQ (p->copyProgramToClipboard (-1), "");
    p->setCurrentProgram (5);
    p->params[19]->setValue (1.0f);   // an unsaved edit of program 5

    juce::MemoryBlock before;
    tmp[bankFileNames[3]].loadFileAsData (before);
    EXPECT_EQ (p->pasteClipboard (20), Edit::saved);

    juce::MemoryBlock after;
    tmp[bankFileNames[3]].loadFileAsData (after);
    ASSERT_EQ (after.getSize(), before.getSize());

    // Every changed byte's offset divided by programRecordSize must be 20, so only record 20's
    // bytes moved. For example, offset 20 × programRecordSize + 3 passes, while any byte of record
    // 19 or 21 fails. This reads the file as records laid end to end from offset 0.
    for (size_t i = 0; i < after.getSize(); ++i)
        if (after[i] != before[i])
        {
            ASSERT_EQ (i / programRecordSize, 20u) << "byte " << i << " lies outside the target slot";
        }

    EXPECT_EQ (p->bankProgramName (20), "Pad 7");
    EXPECT_EQ (p->bankProgramName (5), "Pad 5") << "the current program's stored version stays";
    EXPECT_EQ (p->getCurrentProgram(), 5);
    EXPECT_EQ (recordText (p->workingPrograms[5].name), "Pad 7") << "the pasted sound is the current sound";
    EXPECT_TRUE (p->takePendingWarnings().empty()) << "copy and paste are reported by the window";
}

TEST_F (Programs, OverwriteWritesTheCurrentBankFile)
{
    writeBank (3, "Pad");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBank (3));
    p->setCurrentProgram (4);
    p->params[19]->setValue (1.0f);

    // Overwriting writes the current program, with its live values (parameter 19 at step 127) and
    // the new name, into slot 4 of bank 3.
    EXPECT_EQ (p->overwriteCurrentBank ("Brighter"), Edit::saved);
    std::vector<ProgramRecord> file (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[3]], file.data()));
    EXPECT_EQ (recordText (file[4].name), "Brighter");
    EXPECT_EQ (file[4].params[19].value, 127);
    EXPECT_EQ (recordText (file[5].name), "Pad 5");
    EXPECT_EQ (p->getCurrentProgram(), 4);

    p->bankFilePaths[3] = unreplaceableCopyOf (3);
    EXPECT_EQ (p->overwriteCurrentBank ("x"), Edit::notSaved);
}

TEST_F (Programs, OverwriteLeavesTheWorkingProgramEqualToTheStoredOne)
{
    // A hand-made bank whose first record holds a stray entry.
    std::vector<ProgramRecord> records (bankProgramCount);
    for (int n = 0; n < bankProgramCount; ++n)
        makeInitProgram (records[(size_t) n], n);
    // Record 0 carries a second volume entry at slot 40 with step 3 and a set reserved byte, which
    // the processor must drop when it stores its own record.
    auto& stored = records[0];
    std::strncpy (stored.params[40].id, "volume", sizeof (stored.params[40].id));
    stored.params[40].value = 3;
    stored.reserved[0] = 1;
    const auto image = makeBankImage (records.data());
    ASSERT_TRUE (tmp[bankFileNames[0]].replaceWithData (image.getData(), image.getSize()));

    auto p = makeProcessor();
    ASSERT_EQ (p->bank[0].params[40].value, 3);
    p->params[0]->setValue (valueFromStep (127, 100));   // the sound now differs from the stray step

    ASSERT_EQ (p->overwriteCurrentBank ("Kept"), Edit::saved);
    // The working record must equal the stored record byte for byte. Applying it must give step
    // 100: a later duplicate id wins on apply, so a kept slot-40 entry would set volume back to 3.
    EXPECT_EQ (std::memcmp (&p->workingPrograms[0], &p->bank[0], sizeof (ProgramRecord)), 0);
    p->applyProgram (p->workingPrograms[0]);
    EXPECT_EQ (step (*p, 0), 100) << "the entry the file no longer holds must not come back";
}

TEST_F (Programs, AProgramWithoutANameStillReportsOneToTheHost)
{
    writeBank (0, "Misc");
    auto p = makeProcessor();
    // An empty name is reported as "Program" and the three-digit program number, here "Program
    // 009".
    p->changeProgramName (9, "");
    EXPECT_EQ (p->getProgramName (9), "Program 009");

    auto* xml = "<?xml version=\"1.0\"?><PRESET><PROGRAM NAME=\"\" NUMBER=\"9\"/></PRESET>";
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), chunk);
    p->setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (p->getCurrentProgram(), 9);
    EXPECT_EQ (p->getProgramName (9), "Program 009") << "restored without a name, over an unnamed bank entry";
}

TEST_F (Programs, HostProgramCallsAndTheRestoreGuard)
{
    writeBank (0, "Misc", 0, 90);
    auto p = makeProcessor();
    HostSpy host;
    p->addListener (&host);

    p->setCurrentProgram (0);
    EXPECT_EQ (host.displayUpdates, 0) << "the current index does nothing at all";

    // Where a rename shows depends on whether the program is current: before program 3 is selected
    // the new name is reported at once, and after it the reported name stays "Renamed".
    p->changeProgramName (3, "Renamed");
    EXPECT_EQ (p->getProgramName (3), "Renamed") << "never applied: the bank name";
    p->setCurrentProgram (3);
    EXPECT_EQ (host.displayUpdates, 1);
    p->changeProgramName (3, "Again");
    EXPECT_EQ (p->getProgramName (3), "Renamed") << "applied: the working program's name";

    juce::MemoryBlock state;
    p->params[0]->setValue (valueFromStep (127, 11));
    p->getStateInformation (state);
    p->setStateInformation (state.getData(), (int) state.getSize());

    // Times on the fixture's clock after the restore: at 150 ms program 5 becomes current but the
    // restored step 11 stays, and at 250 ms program 6 is applied.
    nowMs += 150;
    p->setCurrentProgram (5);
    EXPECT_EQ (p->getCurrentProgram(), 5);
    EXPECT_EQ (step (*p, 0), 11) << "restored values survive a change 150 ms later";

    nowMs += 100;
    p->setCurrentProgram (6);
    EXPECT_EQ (step (*p, 0), 90) << "250 ms later the program is applied";

    // Indices outside 0..127 are ignored: the current program stays 6, names read empty and
    // renaming does nothing visible.
    for (int bad : { -1, 128, 100000 })
    {
        p->setCurrentProgram (bad);
        EXPECT_EQ (p->getCurrentProgram(), 6);
        EXPECT_EQ (p->getProgramName (bad), "");
        p->changeProgramName (bad, "x");
    }

    p->removeListener (&host);
}
