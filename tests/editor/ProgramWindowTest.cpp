/*
 * Checks the main window end to end: the top bar's bank, file, help, settings and zoom controls,
 * program stepping, the browser the bar opens, and how stores, pastes, swaps, resets, imports and
 * exports affect the bank files on disk. Each test opens a MainWindow on a processor built over a
 * temporary folder of factory banks. Its desktop requests for menus, messages, file choosers and
 * the browser go to the services object. The fixture finds the top bar, browser and dialog among
 * the window's children. A test chooses a menu item by setting menuResults and calling a button's
 * onClick, and answers confirmations through the dialog. Many tests compare raw file bytes before
 * and after, to prove that a refused or cancelled action writes nothing or that a write changes a
 * single record.
 */
#include "EditorTestSupport.h"
#include <core/FxpProgram.h>
#include <editor/programs/BankDisplayNames.h>
#include <editor/window/MainWindow.h>
#include <support/FakeEditorServices.h>
#include <support/ProcessorFixture.h>

using namespace editortest;

namespace
{
    // The main window on a processor whose data folder holds the factory banks, its desktop
    // requests answered by the fake.
    struct ProgramWindow : ProcessorFixture
    {
        std::unique_ptr<Zanthor_kyxAudioProcessor> processor;
        FakeEditorServices services;
        std::unique_ptr<MainWindow> window;
        TopSection* bar = nullptr;
        ProgramList* list = nullptr;
        InnerDialog* dialog = nullptr;

        void SetUp() override
        {
            installFactoryBanks();
            // File choosers start from this Desktop folder, which the export test expects as the
            // default save folder.
            services.desktop = tmp["Desktop"];
            open();
        }

        void TearDown() override
        {
            // The window was built on *processor, so it is destroyed first.
            window.reset();
            processor.reset();
        }

        void open()
        {
            // An existing processor is reused. Resetting both first, as the damaged-bank test
            // does, makes the processor read the bank files anew.
            if (processor == nullptr)
                processor = makeProcessor();

            window = std::make_unique<MainWindow> (*processor, services);

            for (auto* c : window->getChildren())
            {
                // The three pointers are found by type among the window's direct children. The
                // ASSERT ends only open() when one is missing, and the test is then marked failed.
                if (auto* t = dynamic_cast<TopSection*> (c)) bar = t;
                if (auto* l = dynamic_cast<ProgramList*> (c)) list = l;
                if (auto* d = dynamic_cast<InnerDialog*> (c)) dialog = d;
            }

            ASSERT_TRUE (bar != nullptr && list != nullptr && dialog != nullptr);
        }

        static std::vector<juce::String> itemTexts (const juce::PopupMenu& menu)
        {
            std::vector<juce::String> texts;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                texts.push_back (it.getItem().isSectionHeader ? "# " + it.getItem().text
                                 : it.getItem().isSeparator ? "--" : it.getItem().text);
            return texts;
        }

        juce::MemoryBlock bytesOf (const juce::File& f) const
        {
            juce::MemoryBlock block;
            f.loadFileAsData (block);
            return block;
        }

        std::vector<juce::MemoryBlock> allBankFiles() const
        {
            std::vector<juce::MemoryBlock> files;
            // A snapshot of every bank file, compared afterwards to prove no file anywhere was
            // written.
            for (int i = 0; i < bankFileCount; ++i)
                files.push_back (bytesOf (tmp[bankFileNames[i]]));
            return files;
        }

        void chooseMenuItem (juce::Button& button, int item)
        {
            // The services object answers the menu the click asks for with the scripted item.
            services.menuResults = { item };
            button.onClick();
        }

        void openStoreModeAndPick (int slot)
        {
            // WRITE opens the browser in store mode and shows a dialog, which must be answered
            // before an entry is picked.
            bar->writeButton.onClick();
            ASSERT_TRUE (list->isVisible());
            answer (*dialog, "OK");   // "Where? Woher? Donde?"
            click (*list, *list->getEntry (slot));
        }

        juce::String lastDialogMessage()  { return dialogText (*dialog, "lblMessage"); }
    };
}

TEST_F (ProgramWindow, TheBankMenuListsTheBankFilesThereAndLoadsTheChosenOne)
{
    tmp[bankFileNames[4]].deleteFile();
    // Bank menu item ids are the bank index plus one, so item 2 loads bank 1, "-Basses", as
    // currentBank and the names checked below confirm.
    chooseMenuItem (bar->banksButton, 2);

    EXPECT_EQ (itemTexts (services.last ("menu")->menu),
               (std::vector<juce::String> { "# LOAD BANK", "-Miscellanea", "-Basses", "-Leads", "-Pads",
                                            "-Extra Sounds", "-Drum Kit And More", "-USER Sounds" }));
    EXPECT_EQ (processor->currentBank, 1);
    std::vector<ProgramRecord> basses (bankProgramCount);
    // The name in memory is checked against record 3 read from the file itself.
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[1]], basses.data()));
    EXPECT_EQ (processor->bankProgramName (3), recordText (basses[3].name));
    // Loading a bank opens the browser in select mode on that bank's page.
    EXPECT_TRUE (list->isVisible());
    EXPECT_EQ (list->getPage(), 1);
    EXPECT_TRUE (list->isSelectMode());

    list->showPage (false, -1, true);
    // Item 0 is a dismissed menu: the bank stays 1 and the hidden browser stays hidden.
    chooseMenuItem (bar->banksButton, 0);   // dismissed
    EXPECT_EQ (processor->currentBank, 1);
    EXPECT_FALSE (list->isVisible());

    // With no bank files left, the menu holds only its header.
    for (int i = 0; i < bankFileCount; ++i)
        tmp[bankFileNames[i]].deleteFile();
    chooseMenuItem (bar->banksButton, 0);
    EXPECT_EQ (itemTexts (services.last ("menu")->menu), std::vector<juce::String> { "# LOAD BANK" });
}

TEST_F (ProgramWindow, StepsStopAtTheEndsAndTheLabelsFollowEveryProgramChange)
{
    list->showPage (true, 0, true);
    // Stepping back from program 0 stays at 0, and stepping forward from 127 below stays at 127.
    bar->prevButton.onClick();
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (bar->programNumberLabel.getText(), "0");
    EXPECT_FALSE (list->isVisible()) << "stepping hides the browser";

    // A change made outside the bar reaches its labels only on the next window->poll().
    processor->setCurrentProgram (127);   // from the host
    window->poll();
    EXPECT_EQ (bar->programNumberLabel.getText(), "127");
    EXPECT_EQ (bar->programNameLabel.getText(), processor->getProgramName (127));
    bar->nextButton.onClick();
    EXPECT_EQ (processor->getCurrentProgram(), 127);

    bar->prevButton.onClick();
    EXPECT_EQ (bar->programNumberLabel.getText(), "126");

    juce::MidiBuffer midi;
    // A program change on MIDI channel 1 to program 9 goes through render; the bar shows it after
    // a poll.
    midi.addEvent (juce::MidiMessage::programChange (1, 9), 0);
    render (*processor, midi);
    window->poll();
    EXPECT_EQ (bar->programNumberLabel.getText(), "9");
    EXPECT_EQ (bar->programNameLabel.getText(), processor->bankProgramName (9));
}

TEST_F (ProgramWindow, AStateRestoreRefreshesTheBarWithinItsPoll)
{
    // A state chunk naming bank 2 and program 5, "Restored".
    const auto* xml = "<?xml version=\"1.0\"?><PRESET><BANK NUMBERBNK=\"2\"/><PROGRAM NAME=\"Restored\" NUMBER=\"5\"/></PRESET>";
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), chunk);
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    // One bar poll plus pumped messages applies the restore, and stateRestored is cleared by then.
    bar->poll();
    pump();
    EXPECT_EQ (bar->bankLabel.getText(), "-Leads");
    EXPECT_EQ (bar->programNumberLabel.getText(), "5");
    EXPECT_EQ (bar->programNameLabel.getText(), "Restored");
    EXPECT_FALSE (processor->stateRestored);
    EXPECT_EQ (bar->getShownBank(), 2) << "the labels open the page of the bank in memory";
}

// The bank label and the page the labels open name the bank whose programs are in memory, the one
// that Overwrite and Paste write, whichever way it was loaded.
TEST_F (ProgramWindow, TheBankLabelNamesTheBankInMemoryAfterEveryLoad)
{
    // Select entry 3 of -Miscellanea, WRITE, let the message close, ESC; then Overwrite.
    chooseMenuItem (bar->banksButton, 1);
    click (*list, *list->getEntry (3));
    // Miscellanea's bytes before WRITE, so the test can later show that Overwrite wrote the USER
    // bank and not this one.
    const auto misc = bytesOf (tmp[bankFileNames[0]]);
    bar->writeButton.onClick();
    answer (*dialog, "OK");
    // Esc leaves store mode without a store, yet the USER bank WRITE loaded stays in memory.
    list->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), list);
    EXPECT_EQ (bar->bankLabel.getText(), "-USER Sounds") << "WRITE loaded the USER bank";

    // File menu item 3 is Overwrite, confirmed here with OK.
    chooseMenuItem (bar->fileButton, 3);
    answer (*dialog, "OK");   // "Yeah!"
    EXPECT_EQ (services.last ("message")->text, "File has been overwritten 100%");
    EXPECT_EQ (bytesOf (tmp[bankFileNames[0]]), misc);
    std::vector<ProgramRecord> user (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[userBankIndex]], user.data()));
    EXPECT_EQ (recordText (user[3].name), bar->programNameLabel.getText()) << "the bank the label named";

    // Restores a state chunk that names the given bank.
    const auto restore = [this] (int bank)
    {
        const auto xml = "<?xml version=\"1.0\"?><PRESET><BANK NUMBERBNK=\"" + juce::String (bank) + "\"/><PROGRAM NAME=\"R\" NUMBER=\"1\"/></PRESET>";
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), chunk);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    };

    // Paths marked atOnce update the bar immediately. A state restore and a direct loadBank reach
    // it only after a bar poll and pumped messages.
    const struct { const char* what; std::function<void()> load; int bank; bool atOnce; } paths[] = {
        { "BANKS",           [&] { chooseMenuItem (bar->banksButton, 2); },  1,             true },
        { "a state restore", [&] { restore (2); },                             2,             false },
        { "the processor",   [&] { processor->loadBank (3); },                 3,             false },
        { "WRITE",           [&] { bar->writeButton.onClick(); answer (*dialog, "OK"); }, userBankIndex, true },
    };

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.what);
        path.load();
        if (! path.atOnce)
        {
            bar->poll();
            pump();
        }

        EXPECT_EQ (bar->bankLabel.getText(), bankDisplayNames[path.bank]);
        EXPECT_EQ (bar->getShownBank(), path.bank);
        list->showPage (false, -1, true);
        // Clicking the bank label opens the browser on the page of the bank in memory, whichever
        // path loaded it.
        click (*bar, bar->bankLabel);
        EXPECT_EQ (list->getPage(), path.bank) << "the labels open the page of the programs in memory";
        list->showPage (false, -1, true);
    }
}

TEST_F (ProgramWindow, WriteStoresIntoTheChosenUserSlot)
{
    // This label text becomes the stored name; dontSendNotification sets it without notifying
    // listeners.
    bar->programNameLabel.setText ("Pad", juce::dontSendNotification);
    openStoreModeAndPick (5);

    // The store switches to the USER bank and makes the stored slot the current program.
    EXPECT_EQ (processor->currentBank, userBankIndex);
    EXPECT_EQ (processor->getCurrentProgram(), 5);
    EXPECT_EQ (dialogText (*dialog, "lblTitle"), "Program stored.");
    EXPECT_EQ (lastDialogMessage(), "Program <<Pad>> Stored to location n. 5");
    EXPECT_EQ (bar->bankLabel.getText(), "-USER Sounds");
    EXPECT_FALSE (list->isVisible());
    EXPECT_TRUE (list->isSelectMode());

    std::vector<ProgramRecord> user (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[userBankIndex]], user.data()));
    EXPECT_EQ (recordText (user[5].name), "Pad");

    answer (*dialog, "OK");
    openStoreModeAndPick (0);
    EXPECT_NE (dialogText (*dialog, "lblTitle"), "Program stored.") << "entry 0 is stored without a confirmation";
}

TEST_F (ProgramWindow, WriteNeverStoresIntoAUserBankItCannotRead)
{
    // Three ways to make the USER file unreadable. They run in order, each replacing the file's
    // state left by the one before.
    const auto userFile = tmp[bankFileNames[userBankIndex]];
    const auto whole = bytesOf (userFile);
    const struct { const char* what; std::function<void()> spoil; } cases[] = {
        { "missing",   [&] { userFile.deleteFile(); } },
        { "truncated", [&] { userFile.replaceWithData (whole.getData(), whole.getSize() - 1); } },
        { "not a bank", [&] { userFile.replaceWithText ("hello"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.spoil();
        const auto before = allBankFiles();
        // Requests are cleared, so the message checked below must come from this WRITE.
        services.requests.clear();

        bar->writeButton.onClick();

        EXPECT_FALSE (list->isVisible()) << "no store-mode browser over another bank's programs";
        ASSERT_NE (services.last ("message"), nullptr);
        EXPECT_TRUE (services.last ("message")->text.startsWith ("Could not load USER_Sounds.ZanthorBank"));
        // Bank 0, loaded at start, stays current, and no file changes.
        EXPECT_EQ (processor->currentBank, 0);
        EXPECT_EQ (allBankFiles(), before);
    }
}

TEST_F (ProgramWindow, AStoreThatCannotBeWrittenIsReportedAndChangesNothing)
{
    bar->writeButton.onClick();
    answer (*dialog, "OK");
    const auto nameBefore = processor->bankProgramName (6);
    const auto before = allBankFiles();
    // The USER path is pointed at the file unreplaceableCopyOf returns. The store must then report
    // "Not Saved to file" and leave the name, the current program and every file unchanged.
    processor->bankFilePaths[userBankIndex] = unreplaceableCopyOf (userBankIndex);

    click (*list, *list->getEntry (6));

    ASSERT_NE (services.last ("message"), nullptr);
    EXPECT_EQ (services.last ("message")->text, "Not Saved to file");
    EXPECT_FALSE (dialog->isVisible()) << "no \"Program stored.\"";
    EXPECT_EQ (processor->bankProgramName (6), nameBefore);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (allBankFiles(), before);
}

// Two instances on one data folder: B's browser still lists the USER page as B loaded it when A
// writes slot 40; B's swap keeps A's program, and B's list shows it.
TEST_F (ProgramWindow, ASwapFromAStalePageKeepsAnotherInstancesWrite)
{
    // This window loads the USER bank and paints the browser, so its page lists the file as it is
    // at this point.
    chooseMenuItem (bar->banksButton, userBankIndex + 1);
    list->createComponentSnapshot (list->getLocalBounds());

    // A second processor on the same folder writes slot 40 with parameter 0 at step 77, and names
    // slot 1 "One".
    auto other = makeProcessor();
    ASSERT_TRUE (other->loadBank (userBankIndex));
    other->params[0]->setValue (valueFromStep (127, 77));
    ASSERT_EQ (other->storeProgram (40, "From A"), Zanthor_kyxAudioProcessor::EditResult::saved);
    other->storeProgram (1, "One");

    // The swap from the older page must read the file as it stands now. Record 40 keeps the other
    // instance's write, and record 20 receives its "One".
    drag (*list, *list->getEntry (1), *list, list->getEntry (20)->getBounds().getCentre());
    answer (*dialog, "OK");   // YES

    std::vector<ProgramRecord> user (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[userBankIndex]], user.data()));
    EXPECT_EQ (recordText (user[40].name), "From A");
    EXPECT_EQ (user[40].params[0].value, 77);
    EXPECT_EQ (recordText (user[20].name), "One") << "the swap moved the record the file held";
    EXPECT_EQ (list->getEntry (40)->getText(), "040: From A");
    EXPECT_EQ (list->getEntry (20)->getText(), "020: One");
}

// A bank that did not load at start (its first bytes damaged) is not written over from the init
// programs that stand in for it, by Overwrite or by Paste.
TEST_F (ProgramWindow, OverwriteAndPasteRefuseABankThatDidNotLoad)
{
    // Window and processor are dropped, so open() builds a processor that reads the altered file
    // at start.
    window.reset();
    processor.reset();
    const auto miscFile = tmp[bankFileNames[0]];
    auto damaged = bytesOf (miscFile);
    // Changing byte 1 is enough for the bank to fail to load.
    static_cast<char*> (damaged.getData())[1] ^= 0x21;
    miscFile.replaceWithData (damaged.getData(), damaged.getSize());
    open();
    ASSERT_EQ (bar->bankLabel.getText(), "-Miscellanea");
    // The bank that failed is shown with init programs in its place.
    ASSERT_EQ (bar->programNameLabel.getText(), "Init Program");

    const auto refusal = "The programs listed did not load from Zanthor_Miscellanea.ZanthorBank, so nothing was written "
                         "into it. The file was left as it is.";

    chooseMenuItem (bar->fileButton, 3);
    answer (*dialog, "OK");   // "Yeah!"
    EXPECT_EQ (services.last ("message")->text, refusal);

    // Copy from entry 7 and paste into 9 on that page must be refused with the same message as
    // Overwrite.
    list->showPage (true, 0, true);
    list->createComponentSnapshot (list->getLocalBounds());
    services.menuResults = { 1 };   // Copy
    click (*list, *list->getEntry (7), rightButton);
    list->showPage (true, 0, true);
    services.menuResults = { 2 };   // Paste
    click (*list, *list->getEntry (9), rightButton);
    EXPECT_EQ (services.last ("message")->text, refusal);

    // After both refusals the damaged file is byte for byte as it was.
    EXPECT_EQ (bytesOf (miscFile), damaged);
}

TEST_F (ProgramWindow, ExportThenImportRoundTrip)
{
    processor->setCurrentProgram (3);
    const auto exported = processor->workingProgram (3);
    // The default file name drops ':' and '?' from this label, giving "Bass 1" plus the program
    // extension.
    bar->programNameLabel.setText ("Bass: 1?", juce::dontSendNotification);

    // The chosen path has no extension, and the written file gains the program extension.
    services.chosenFiles = { tmp["Desktop/mine"] };
    chooseMenuItem (bar->fileButton, 1);
    EXPECT_EQ (services.last ("save")->file, tmp["Desktop"].getChildFile ("Bass 1.ZanthorProgram"));
    EXPECT_EQ (services.last ("save")->text, "*.ZanthorProgram;*.fxp");
    EXPECT_EQ (lastDialogMessage(), "Program exported successfully.");
    const auto file = tmp["Desktop/mine.ZanthorProgram"];
    // The file holds exactly the program image of slot 3's working program.
    EXPECT_EQ (bytesOf (file), makeProgramImage (exported));

    answer (*dialog, "OK");
    processor->setCurrentProgram (4);
    services.chosenFiles = { file };
    // File menu item 2 is Import. The chooser opens in the folder of the last program file, the
    // one just exported.
    chooseMenuItem (bar->fileButton, 2);
    EXPECT_EQ (services.last ("open")->file, tmp["Desktop"]) << "the folder of the last program file";
    EXPECT_EQ (lastDialogMessage(), "Program imported successfully. Not saved to back yet.");
    EXPECT_EQ (recordText (processor->workingProgram (4).name), recordText (exported.name));
    EXPECT_EQ (bar->programNameLabel.getText(), recordText (exported.name));
    // Each parameter is compared after clamping to 0..max.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (step (*processor, i), juce::jlimit (0, parameterTable[i].max, exported.params[i].value)) << parameterTable[i].id;
}

TEST_F (ProgramWindow, ImportRefusesWhatIsNotAProgramFile)
{
    ProgramRecord record;
    makeInitProgram (record, 0);
    setRecordText (record.name, "Legacy");
    // A record carrying the legacy magic is still accepted.
    record.magic = legacyProgramMagic;
    auto image = makeProgramImage (record);

    const auto write = [&] (const char* name, size_t size)
    {
        // Copies the image and resizes it to size; a grown copy is padded with zeros.
        juce::MemoryBlock b (image);
        b.setSize (size, true);
        tmp[name].replaceWithData (b.getData(), b.getSize());
        return tmp[name];
    };

    // A program file must be exactly programRecordSize bytes. The upper-case ".FXP" and a missing
    // file get the general read error. A 30-byte ".fxp" reaches the FXP reader and fails there.
    const struct { juce::File file; const char* message; } cases[] = {
        { write ("short.ZanthorProgram", programRecordSize - 1), "There was an error trying to read the requested file." },
        { write ("long.ZanthorProgram", programRecordSize + 1), "There was an error trying to read the requested file." },
        { write ("x.FXP", programRecordSize), "There was an error trying to read the requested file." },   // not .fxp
        { tmp["missing.ZanthorProgram"], "There was an error trying to read the requested file." },
        { write ("wrong.fxp", 30), "FXP failed to load." },
        { write ("legacy.ZanthorProgram", programRecordSize), "Program imported successfully. Not saved to back yet." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        services.chosenFiles = { c.file };
        chooseMenuItem (bar->fileButton, 2);
        EXPECT_EQ (lastDialogMessage(), c.message);
        answer (*dialog, "OK");
    }

    // Only the legacy case imported, into program 0, the current slot.
    EXPECT_EQ (recordText (processor->workingProgram (0).name), "Legacy");
}

TEST_F (ProgramWindow, ImportsAnFxpProgramIntoTheCurrentSlot)
{
    // Offsets come from the FXP layout constants. The name is cut to 15 characters, "Warm Analog
    // Str", and the first value 1.0 gives parameter 0 step 101.
    std::vector<uint8_t> fxp (100, 0);   // short: the values after the first four read as zero
    std::memcpy (fxp.data() + fxpPluginIdOffset, "Vyrn", 4);
    std::memcpy (fxp.data() + fxpNameOffset, "Warm Analog Strings", 19);
    const float one = 1.0f;
    std::memcpy (fxp.data() + fxpValuesOffset, &one, 4);
    tmp["a.fxp"].replaceWithData (fxp.data(), fxp.size());

    const auto bankBefore = allBankFiles();
    services.chosenFiles = { tmp["a.fxp"] };
    chooseMenuItem (bar->fileButton, 2);

    EXPECT_EQ (lastDialogMessage(), "FXP imported correctly.");
    EXPECT_EQ (bar->programNameLabel.getText(), "Warm Analog Str");
    EXPECT_EQ (step (*processor, 0), 101);
    // An FXP import changes the working program only, never a bank file.
    EXPECT_EQ (allBankFiles(), bankBefore);
}

TEST_F (ProgramWindow, OverwriteAsksFirstAndReportsTheOutcome)
{
    processor->setCurrentProgram (2);
    // The poll shows program 2 before its name label is replaced.
    window->poll();
    bar->programNameLabel.setText ("Mine", juce::dontSendNotification);
    const auto before = allBankFiles();

    chooseMenuItem (bar->fileButton, 3);
    EXPECT_EQ (dialogText (*dialog, "lblTitle"), "Warning!");
    // Cancel leaves every file unchanged.
    answer (*dialog, "Cancel");   // "Nope"
    EXPECT_EQ (allBankFiles(), before);

    chooseMenuItem (bar->fileButton, 3);
    answer (*dialog, "OK");   // "Yeah!"
    EXPECT_EQ (services.last ("message")->title, "Done");
    EXPECT_EQ (services.last ("message")->text, "File has been overwritten 100%");
    std::vector<ProgramRecord> misc (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[0]], misc.data()));
    // Record 2 in Miscellanea now carries "Mine", the label's text.
    EXPECT_EQ (recordText (misc[2].name), "Mine");

    // When the file cannot be replaced, Overwrite reports "Not Saved to file".
    processor->bankFilePaths[0] = unreplaceableCopyOf (0);
    chooseMenuItem (bar->fileButton, 3);
    answer (*dialog, "OK");
    EXPECT_EQ (services.last ("message")->text, "Not Saved to file");
}

TEST_F (ProgramWindow, PasteWritesExactlyTheTargetSlot)
{
    list->showPage (true, 0, true);
    list->createComponentSnapshot (list->getLocalBounds());
    const auto before = bytesOf (tmp[bankFileNames[0]]);

    // A paste before any copy leaves the file as it was.
    services.menuResults = { 2 };   // Paste, before anything was copied
    click (*list, *list->getEntry (20), rightButton);
    EXPECT_EQ (bytesOf (tmp[bankFileNames[0]]), before);

    processor->setCurrentProgram (5);
    const auto currentStored = processor->bankProgramName (5);
    list->showPage (true, 0, true);
    services.menuResults = { 1 };   // Copy
    click (*list, *list->getEntry (7), rightButton);
    EXPECT_EQ (services.last ("message")->text, "current_Program: " + processor->bankProgramName (7) + " into clipboard");

    // Program 5 is made current again, so the test can show that the paste into 127 leaves slot
    // 5's stored name alone.
    processor->setCurrentProgram (5);
    list->showPage (true, 0, true);
    services.menuResults = { 2 };
    click (*list, *list->getEntry (127), rightButton);

    const auto after = bytesOf (tmp[bankFileNames[0]]);
    // Any byte that differs must fall in record 127: i / programRecordSize is then 127.
    for (size_t i = 0; i < after.getSize(); ++i)
    {
        if (after[i] != before[i])
        {
            ASSERT_EQ (i / programRecordSize, 127u) << "byte " << i;
        }
    }

    const auto pasted = processor->bankProgramName (7);
    EXPECT_EQ (processor->bankProgramName (127), pasted);
    EXPECT_EQ (processor->bankProgramName (5), currentStored);
    // The second-to-last request is the "writing:" message, followed by the overwrite report.
    EXPECT_EQ (services.requests[services.requests.size() - 2].text, "writing: " + pasted + " into slot:127");
    EXPECT_EQ (services.last ("message")->text, "File has been overwritten 100%");
}

TEST_F (ProgramWindow, UserPageSwapAndResetWriteTheUserBankOnlyWhenItIsLoaded)
{
    // Gives the USER bank known names, so the one at index 3 reads "User 3".
    writeBank (userBankIndex, "User");
    const auto userFile = tmp[bankFileNames[userBankIndex]];
    const auto pristine = bytesOf (userFile);

    // The labels open the USER page while another bank is in memory (after a state restore, say).
    list->showPage (true, userBankIndex, true);
    list->createComponentSnapshot (list->getLocalBounds());
    // The USER page is open while bank 0 is in memory, so the swap is refused and the USER file
    // stays unchanged.
    drag (*list, *list->getEntry (3), *list, list->getEntry (9)->getBounds().getCentre());
    answer (*dialog, "OK");
    EXPECT_TRUE (services.last ("message")->text.startsWith ("The programs listed are not those of the USER bank"));
    EXPECT_EQ (bytesOf (userFile), pristine);

    // Loading the USER bank makes the page match memory, so later swaps are written to the file.
    chooseMenuItem (bar->banksButton, userBankIndex + 1);
    list->createComponentSnapshot (list->getLocalBounds());

    drag (*list, *list->getEntry (3), *list, list->getEntry (9)->getBounds().getCentre());
    answer (*dialog, "Cancel");
    EXPECT_EQ (bytesOf (userFile), pristine) << "NO writes nothing";

    drag (*list, *list->getEntry (3), *list, list->getEntry (9)->getBounds().getCentre());
    answer (*dialog, "OK");
    std::vector<ProgramRecord> user (bankProgramCount);
    ASSERT_TRUE (loadBankFile (userFile, user.data()));
    EXPECT_EQ (recordText (user[9].name), "User 3");
    EXPECT_EQ (list->getEntry (9)->getText(), "009: User 3");

    // Dropping entry 9 on the bin at (960, 110) and confirming resets record 9, whose secondName
    // becomes "Init Program 9".
    drag (*list, *list->getEntry (9), *list, { 960, 110 });
    answer (*dialog, "OK");
    ASSERT_TRUE (loadBankFile (userFile, user.data()));
    EXPECT_EQ (recordText (user[9].secondName), "Init Program 9");
}

TEST_F (ProgramWindow, HelpSettingsAndZoom)
{
    // Help items 2 and 3 each open a browser request, checked below as the third-to-last and last
    // requests.
    chooseMenuItem (bar->helpButton, 2);
    chooseMenuItem (bar->helpButton, 3);
    EXPECT_EQ (itemTexts (services.last ("menu")->menu),
               (std::vector<juce::String> { "# HELP", "Cheatsheet Keys+Mouse", "--", "Support", "F.A.Q.", "--", "About" }));
    EXPECT_EQ (services.requests[services.requests.size() - 3].text, "https://orvalis.example/support");
    EXPECT_EQ (services.last ("browser")->text, "https://orvalis.example/faq");

    bar->settingsButton.onClick();
    for (auto* c : window->getChildren())
    {
        if (auto* panel = dynamic_cast<SettingsPanel*> (c))
        {
            EXPECT_TRUE (panel->isVisible()) << "SETTINGS opens the settings panel";
        }
    }

    const auto settingsFile = tmp["Settings.xml"];
    settingsFile.deleteFile();
    // Zoom step 4 is stored in the global settings, written to Settings.xml, and scales the window
    // by 1.1.
    bar->zoomSlider.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (processor->globalSettings[settingWindowSize], 4);
    EXPECT_TRUE (settingsFile.existsAsFile());
    EXPECT_EQ (window->getTransform(), juce::AffineTransform::scale (1.1f));
}

TEST_F (ProgramWindow, AnswersThatArriveAfterTheWindowClosedDoNothing)
{
    // With menusWait set, the services object keeps each menu's callback in openMenus instead of
    // answering it.
    services.menusWait = true;
    bar->fileButton.onClick();
    bar->banksButton.onClick();
    bar->helpButton.onClick();
    list->showPage (true, 0, true);
    click (*list, *list->getEntry (4), rightButton);
    ASSERT_EQ (services.openMenus.size(), 4u);

    // The window is gone before the four answers arrive. They must make no new request and leave
    // bank 0 loaded.
    window.reset();
    const auto requestsBefore = services.requests.size();
    const int answers[] = { 1, 2, 2, 2 };   // export, a bank, support, paste

    for (size_t i = 0; i < services.openMenus.size(); ++i)
        services.openMenus[i] (answers[i]);

    EXPECT_EQ (services.requests.size(), requestsBefore) << "no chooser, box or browser after the close";
    EXPECT_EQ (processor->currentBank, 0);
}
