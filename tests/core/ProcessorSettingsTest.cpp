/*
 * Tests how the processor keeps its global settings and MIDI map in its data folder: values
 * changed on one instance are in the files once it is destroyed, and the next instance built over
 * the same folder reads them back. Each test builds and drops processors through the fixture's
 * makeProcessor, so construction is where files load and destruction is where they are saved. It
 * also checks what settingChanged does to held notes and out-of-range values, explicit map import
 * and export, how unreadable files are moved aside and reported before being rewritten, and that
 * closing waits while another DataFolderLock holds the folder.
 */
#include <support/ProcessorFixture.h>
#include <core/DataFolderLock.h>
#include <core/UserXmlFiles.h>

#include <optional>
#include <thread>

using Settings = ProcessorFixture;

TEST_F (Settings, SettingsAndMapSurviveTheProcessor)
{
    {
        auto p = makeProcessor();
        // A fresh folder gives 1, 2 and 0 for settings 0 to 2, which the rest of the file
        // addresses as tooltips, window size and MIDI channel.
        EXPECT_EQ (p->globalSettings[0], 1);
        EXPECT_EQ (p->globalSettings[1], 2);
        EXPECT_EQ (p->globalSettings[2], 0);
        EXPECT_EQ (p->midiMap[21].cc, 1);

        p->settingChanged (settingWindowSize, 4);
        p->settingChanged (settingMidiChannel, 16);
        // Fields in order are cc, channel, min and max, the last member left at its default; the
        // second processor below checks each one.
        p->midiMap[3] = { 71, 2, 10, 90, {} };
    }

    // Both files exist only after the first instance has gone out of scope, so its destruction at
    // the latest has written them.
    EXPECT_TRUE (tmp["Settings.xml"].existsAsFile());
    EXPECT_TRUE (tmp["MidiMap.xml"].existsAsFile());

    auto p = makeProcessor();
    EXPECT_EQ (p->globalSettings[1], 4);
    EXPECT_EQ (p->globalSettings[2], 16);
    EXPECT_EQ (p->midiMap[3].cc, 71);
    EXPECT_EQ (p->midiMap[3].channel, 2);
    EXPECT_EQ (p->midiMap[3].min, 10);
    EXPECT_EQ (p->midiMap[3].max, 90);
}

TEST_F (Settings, ChannelChangeReleasesTheKeyboardRange)
{
    auto p = makeProcessor();
    p->params[27]->setValue (1.0f);   // all voices, so that no note is stolen
    juce::MidiBuffer midi;
    for (int note : { 47, 48, 72, 96, 97 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    render (*p, midi);

    // Changing the channel releases held notes from 48 to 96: of the five played, 47 and 97 lie
    // just outside that range and stay held.
    p->settingChanged (settingMidiChannel, 5);
    EXPECT_EQ (p->globalSettings[2], 5);
    const auto* allocator = p->synth->voiceAllocator.get();
    EXPECT_TRUE (allocator->isNoteHeld (47));
    EXPECT_FALSE (allocator->isNoteHeld (48));
    EXPECT_FALSE (allocator->isNoteHeld (72));
    EXPECT_FALSE (allocator->isNoteHeld (96));
    EXPECT_TRUE (allocator->isNoteHeld (97));

    // Note 60 is held again so that the next two calls can show they leave it alone.
    render (*p, [] { juce::MidiBuffer m; m.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); return m; }());
    p->settingChanged (settingMidiChannel, 5);
    EXPECT_TRUE (allocator->isNoteHeld (60)) << "an unchanged value does nothing";
    p->settingChanged (settingShowTooltips, 0);
    EXPECT_EQ (p->globalSettings[0], 0);
    EXPECT_TRUE (allocator->isNoteHeld (60)) << "only the channel releases notes";

    // From the default 2, a request for 17 ends at 4, the top of the window size's range, rather
    // than being refused.
    p->settingChanged (settingWindowSize, 17);
    EXPECT_EQ (p->globalSettings[1], 4) << "held within the zoom steps";
    // Index 3 is one past the last setting and -1 is before the first; these calls must simply
    // return.
    p->settingChanged (3, 1);
    p->settingChanged (-1, 1);
}

TEST_F (Settings, MapLoadAndSaveThroughTheProcessor)
{
    auto p = makeProcessor();
    // A path with a space and a subfolder that does not exist yet.
    const auto exported = tmp["export/My Map.xml"].getFullPathName();
    p->midiMap[0] = { 7, 0, 0, 127, {} };
    p->saveMidiMap (exported);

    // The map is changed after saving, so the load below must put the saved 7 back.
    p->midiMap[0].cc = 9;
    EXPECT_TRUE (p->loadMidiMap (exported));
    EXPECT_EQ (p->midiMap[0].cc, 7);

    // A well-formed file with another root is refused and leaves the map as it was, as are an
    // empty and a relative path.
    tmp["Settings.xml"].replaceWithText ("<ALLSETTINGS/>");
    EXPECT_FALSE (p->loadMidiMap (tmp["Settings.xml"].getFullPathName()));
    EXPECT_FALSE (p->loadMidiMap (""));
    EXPECT_FALSE (p->loadMidiMap ("relative/path.xml"));
    EXPECT_EQ (p->midiMap[0].cc, 7);
    // An empty path must make the save return without writing anything.
    p->saveMidiMap ("");
}

// A settings or map file that cannot be read is the user's all the same: the processor moves it
// aside under a name that says so, tells the window, and only then writes a new one.
TEST_F (Settings, UnreadableFilesAreKeptBeforeAnythingWritesOverThem)
{
    const juce::String documents[] = { "Settings.xml", "MidiMap.xml" };
    // About 5 MiB of padding, enough to exceed the size the reader accepts.
    const auto tooLarge = "<MIDIMAP>" + juce::String::repeatedString (" ", 5 * 1024 * 1024) + "</MIDIMAP>";
    const char binary[] = { 0, -1, 3, 'x', -128, 0, 10 };

    // Copies the text's UTF-8 bytes without a terminator, so each damage is exactly the bytes
    // written.
    const auto text = [] (const juce::String& s) { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); };

    struct Damage { const char* what; juce::MemoryBlock bytes; };
    const Damage damages[] = {
        { "truncated", text ("<?xml version=\"1.0\"?>\r\n<ALLSETTINGS>\r\n  <SETTING ID=\"glb_wsz\" Va") },
        { "binary", { binary, sizeof (binary) } },
        { "another root", text ("<OTHER/>") },
        { "beyond the reader's limits", text (tooLarge) },
        { "empty", {} },
    };

    for (const auto& name : documents)
        for (const auto& damage : damages)
        {
            // Each name and damage pair gets its own folder, so no kept copy from an earlier case
            // can change the name chosen here.
            const TempFolder folder;
            // For Settings.xml the kept copy is Settings.unreadable.xml in the same folder.
            const auto file = folder[name], kept = folder[name.upToLastOccurrenceOf (".", false, false) + ".unreadable.xml"];
            const auto context = name + ", " + damage.what;
            {
                // replaceWithData would delete the file for empty content.
                juce::FileOutputStream out (file);
                ASSERT_TRUE (out.openedOk() && out.write (damage.bytes.getData(), damage.bytes.getSize())) << context;
            }

            {
                // The processor is built over this case's folder, given as a path ending in a
                // slash, and is destroyed at the end of the block, before the files are checked.
                auto p = makeProcessor (folder.folder.getFullPathName() + "/");
                const auto texts = warningTexts (*p);
                // Exactly one warning carries this full message, naming the file, the kept copy's
                // full path and the replacement.
                EXPECT_EQ (std::count (texts.begin(), texts.end(), name + " could not be read. It was kept as "
                                           + kept.getFullPathName() + ", and a new " + name + " replaces it."), 1) << context;
            }

            juce::MemoryBlock keptBytes;
            EXPECT_TRUE (kept.loadFileAsData (keptBytes)) << context;
            // The kept copy must hold the damaged bytes unchanged, even when they are empty.
            EXPECT_EQ (keptBytes, damage.bytes) << context;
            // The file is found again under its own root tag, so the one written in its place is
            // one the loader accepts.
            EXPECT_EQ (inspectXmlFile (file, name == "Settings.xml" ? settingsRootTag : midiMapRootTag),
                       XmlFileState::readable) << context << ": written anew";
        }
}

TEST_F (Settings, KeptCopiesAreNeverReplacedAndMissingFilesAreSimplyCreated)
{
    // Building and dropping one processor creates the files; no kept copy exists yet.
    makeProcessor().reset();
    EXPECT_TRUE (tmp["MidiMap.xml"].existsAsFile());
    EXPECT_EQ (tmp.folder.getNumberOfChildFiles (juce::File::findFiles, "*.unreadable*"), 0);

    // Damaged at three moments: before a load, again before the next, and while one was open.
    const auto mapWarnings = [] (Zanthor_kyxAudioProcessor& p)
    {
        // Only warnings about MidiMap.xml are counted, so a Settings.xml warning cannot change the
        // result.
        auto texts = warningTexts (p);
        texts.erase (std::remove_if (texts.begin(), texts.end(), [] (auto& t) { return ! t.startsWith ("MidiMap.xml"); }), texts.end());
        return texts.size();
    };

    tmp["MidiMap.xml"].replaceWithText ("first damage");
    // The first damage is seen at construction and reported once.
    EXPECT_EQ (mapWarnings (*makeProcessor()), 1u);
    tmp["MidiMap.xml"].replaceWithText ("second damage");
    // This instance loads the second damage; its kept copy must take the next free name and leave
    // the first one alone.
    makeProcessor().reset();

    {
        auto p = makeProcessor();
        EXPECT_EQ (mapWarnings (*p), 0u) << "the map written at the last close reads";
        p->midiMap[5].cc = 42;
        // The file is damaged while the instance is open, so closing must keep this content before
        // saving over it.
        tmp["MidiMap.xml"].replaceWithText ("<MIDIMAP");
    }

    // The three kept copies are numbered by order of discovery: no suffix, then -2, then -3.
    EXPECT_EQ (tmp["MidiMap.unreadable.xml"].loadFileAsString(), "first damage");
    EXPECT_EQ (tmp["MidiMap.unreadable-2.xml"].loadFileAsString(), "second damage");
    EXPECT_EQ (tmp["MidiMap.unreadable-3.xml"].loadFileAsString(), "<MIDIMAP");
    EXPECT_EQ (makeProcessor()->midiMap[5].cc, 42) << "the closing instance still saved its map";
}

TEST_F (Settings, ClosingWaitsForAnotherInstanceWritingTheFolder)
{
    // A first instance writes both files, giving the contents that must stay untouched while the
    // folder is held.
    makeProcessor().reset();
    const auto settingsBefore = tmp["Settings.xml"].loadFileAsString();
    const auto mapBefore = tmp["MidiMap.xml"].loadFileAsString();

    auto p = makeProcessor();
    p->settingChanged (settingWindowSize, 4);
    p->midiMap[5].cc = 42;

    // Another instance holds the folder, as it does from reading one of the files to renaming
    // the new content into place: nothing may be written in between.
    std::optional<DataFolderLock> otherInstance;
    // The optional allows releasing the lock midway through the test while the closing thread
    // still waits on it.
    otherInstance.emplace (tmp.folder);
    ASSERT_TRUE (otherInstance->isHeld());

    // Destroying the processor blocks while the folder is held, so it runs on its own thread.
    std::thread closing ([&] { p.reset(); });
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    // 300 ms into the wait both files still hold the earlier contents.
    EXPECT_EQ (tmp["Settings.xml"].loadFileAsString(), settingsBefore);
    EXPECT_EQ (tmp["MidiMap.xml"].loadFileAsString(), mapBefore);

    otherInstance.reset();
    // Once the lock is released, the closing thread finishes its save and can be joined.
    closing.join();

    auto next = makeProcessor();
    EXPECT_EQ (next->globalSettings[settingWindowSize], 4) << "saved once the folder was free";
    EXPECT_EQ (next->midiMap[5].cc, 42);
}
