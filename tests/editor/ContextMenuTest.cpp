/*
 * Drives CContextMenu through FakeEditorServices, which records every menu, question, chooser and
 * message the menu asks for and answers from queued results. The fixture places the menu as a
 * hidden child of an editor-sized window, over a processor prepared for rendering. Tests check the
 * items of the menu shown for a parameter, and that sub-menu editors write back only when a menu
 * closes without a choice, even when a second menu opens first. They also cover the reset commands
 * behind a YES/NO question and loading and saving map files through the choosers. Finally they
 * follow the learn window from start to each way of leaving it.
 */
#include <editor/midi/CContextMenu.h>
#include <support/FakeEditorServices.h>
#include <support/ProcessorFixture.h>
#include <support/WidgetTestSupport.h>

namespace
{
    using M = juce::MidiMessage;
    using Fields = std::array<int, 4>;

    // These are the four fields of an entry in the order cc, channel, min, max, so a whole entry
    // compares in one EXPECT_EQ.
    Fields fields (const MidiCcAssignment& e)   { return { e.cc, e.channel, e.min, e.max }; }

    // What a shown menu holds, one line per item: "header Volume", "help", "separator",
    // "item 1 Start MIDI Learn", "sub MIDI CC (Not assigned) [200]".
    juce::StringArray describe (const juce::PopupMenu& menu)
    {
        juce::StringArray lines;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSectionHeader)
                lines.add ("header " + item.text);
            else if (item.isSeparator)
                lines.add ("separator");
            else if (item.subMenu != nullptr)
            {
                // A sub-menu is identified by the ID of its first inner item (200, 400, 600, 800),
                // which tells the four editors apart.
                juce::PopupMenu::MenuItemIterator inner (*item.subMenu);
                inner.next();
                lines.add ("sub " + item.text + " [" + juce::String (inner.getItem().itemID) + "]");
            }
            else if (item.customComponent != nullptr)
                lines.add ("help");
            else
                lines.add ("item " + juce::String (item.itemID) + " " + item.text);
        }

        return lines;
    }

    // The number editor inside the sub-menu whose title starts with prefix.
    SliderMenuEntry* editorIn (const juce::PopupMenu& menu, const juce::String& prefix)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().subMenu != nullptr && it.getItem().text.startsWith (prefix))
            {
                juce::PopupMenu::MenuItemIterator inner (*it.getItem().subMenu);
                inner.next();
                // The editor is the first child of the first inner item's component. The result is
                // null if no title matches or if that child is of another type.
                return dynamic_cast<SliderMenuEntry*> (inner.getItem().customComponent->getChildComponent (0));
            }

        return nullptr;
    }

    SquareButton& button (MidiLearnWindow& w, const juce::String& caption)
    {
        return widgettest::childWhere<SquareButton> (w, [&] (SquareButton& b) { return b.getButtonText() == caption; }, caption);
    }
}

// The menu as the main window holds it: a hidden child of an editor-sized window.
struct ContextMenu : ProcessorFixture
{
    FakeEditorServices services;
    juce::Component window;
    std::unique_ptr<Zanthor_kyxAudioProcessor> p = makeProcessor();
    // p is declared before menu, so the processor exists when the menu is built from p.get(). It
    // is also destroyed after the menu.
    std::unique_ptr<CContextMenu> menu = std::make_unique<CContextMenu> (p.get(), services);

    const int volume = paramIndexFromId ("volume");
    const int lforate = paramIndexFromId ("lforate");

    ContextMenu()
    {
        window.setSize (1065, 752);
        menu->setSize (1065, 752);
        window.addChildComponent (*menu);
        // The processor must be prepared before controller() renders through it.
        p->prepareToPlay (44100.0, 512);
    }

    juce::StringArray shownMenu() const
    {
        const auto* r = services.last ("menu");
        // With no menu shown this returns an empty array, so comparisons fail with a list instead
        // of crashing.
        return r != nullptr ? describe (r->menu) : juce::StringArray();
    }

    void learn (int index)
    {
        // The fake services answer the next menu with startLearnItem, so opening the menu goes
        // straight into learning.
        services.menuResults.push_back (CContextMenu::startLearnItem);
        menu->OpenMidiLearnMenu (index);
    }

    void controller (int channel, int number)
    {
        // One render with a single controller message of value 64 at sample 0.
        render (*p, midiOf ({ { M::controllerEvent (channel, number, 64), 0 } }));
    }
};

TEST_F (ContextMenu, ListsHelpLearnTheFourEditorsAndTheMapCommands)
{
    menu->OpenMidiLearnMenu (volume);

    // An unassigned entry shows "Not assigned", channel 0 shows as OMNI, and the range is 0 to
    // 127.
    EXPECT_EQ (shownMenu(), juce::StringArray ({
        "header Volume", "help", "separator", "item 1 Start MIDI Learn", "separator",
        "sub MIDI CC (Not assigned) [200]", "sub MIDI Channel (OMNI) [400]", "sub Min. Value (0) [600]", "sub Max. Value (127) [800]",
        "separator", "item 1001 Unassign this parameter", "item 1002 Assign default values",
        "separator", "item 1003 Unassign all parameters", "item 1004 Assign all to default",
        "separator", "item 1005 Load MIDI Map from file", "item 1006 Save MIDI Map to file" }));

    p->setMidiMapEntry (lforate, 1, 5, 10, 90);
    menu->OpenMidiLearnMenu (lforate);
    const auto lines = shownMenu();
    EXPECT_TRUE (lines.contains ("sub MIDI CC (1) [200]"));
    EXPECT_TRUE (lines.contains ("sub MIDI Channel (5) [400]"));
    EXPECT_TRUE (lines.contains ("sub Min. Value (10) [600]"));
    EXPECT_TRUE (lines.contains ("sub Max. Value (90) [800]"));

    // An index of -1 and one past the last parameter both open nothing, so the count of menus
    // stays at the two above.
    for (int index : { -1, numParameters })
        menu->OpenMidiLearnMenu (index);

    EXPECT_EQ (services.count ("menu"), 2) << "no menu outside the parameters";
}

TEST_F (ContextMenu, RightClickOnAParameterControlOpensItsMenu)
{
    juce::Component knob, unnamed;
    // Component IDs are matched exactly, so "LFORATE" names no parameter.
    knob.setComponentID ("lforate");
    unnamed.setComponentID ("LFORATE");

    // Neither a left-button release on a known control nor a right-button release on an unknown ID
    // opens a menu.
    menu->mouseUp (widgettest::mouseEvent (knob, {}, widgettest::leftButton));
    menu->mouseUp (widgettest::mouseEvent (unnamed, {}, widgettest::rightButton));
    EXPECT_EQ (services.count ("menu"), 0);

    menu->mouseUp (widgettest::mouseEvent (knob, {}, widgettest::rightButton));
    EXPECT_EQ (shownMenu()[0], "header LFO Rate");
}

TEST_F (ContextMenu, EditorsAreWrittenBackOnlyWhenTheMenuClosesWithoutAChoice)
{
    // No menu result is queued, so the menu closes without a choice and the edits are written. Min
    // 100 above max 20 is stored as set.
    services.whileMenuShows = [] (const juce::PopupMenu& shown)
    {
        editorIn (shown, "MIDI CC")->slider->setValue (7);
        editorIn (shown, "MIDI Channel")->slider->setValue (16);
        editorIn (shown, "Min. Value")->slider->setValue (100);
        editorIn (shown, "Max. Value")->slider->setValue (20);
    };

    menu->OpenMidiLearnMenu (volume);
    EXPECT_EQ (fields (p->getMidiMapEntry (volume)), (Fields { 7, 16, 100, 20 }));

    // Choosing an item discards the edits. lforate's default entry is cc 1, channel 0, range 0 to
    // 127.
    services.answers = { true };
    services.menuResults = { CContextMenu::assignDefaultItem };
    menu->OpenMidiLearnMenu (lforate);
    EXPECT_EQ (fields (p->getMidiMapEntry (lforate)), (Fields { 1, 0, 0, 127 })) << "edits dropped when an item is chosen";
}

// A right-click elsewhere can open the next menu before the framework has delivered the
// closing of the one before: that one's edits still count, and its late answer changes nothing.
TEST_F (ContextMenu, ANewMenuKeepsTheEditsOfTheOneStillClosing)
{
    // With menusWait set, each menu stays open and its answer callback waits in openMenus until
    // the test calls it.
    services.menusWait = true;
    services.whileMenuShows = [] (const juce::PopupMenu& shown) { editorIn (shown, "MIDI CC")->slider->setValue (7); };
    menu->OpenMidiLearnMenu (volume);
    services.whileMenuShows = nullptr;
    // Opening the second menu applies the edits still pending from the first.
    menu->OpenMidiLearnMenu (lforate);
    EXPECT_EQ (p->getMidiMapEntry (volume).cc, 7);

    p->setMidiMapEntry (volume, 9, 0, 0, 127);
    // Answer 0, meaning no choice, is delivered late to the first menu.
    services.openMenus[0] (0);
    EXPECT_EQ (p->getMidiMapEntry (volume).cc, 9) << "the late answer is not heard";

    services.openMenus[1] (CContextMenu::startLearnItem);
    EXPECT_EQ (p->midiLearnIndex, lforate);
}

TEST_F (ContextMenu, ResetCommandsAskFirst)
{
    // Every row starts both entries at 9, 2, 3, 4. A "no" answer changes nothing. Unassign clears
    // only the volume entry, and volume's default also has no controller. Unassign all clears both
    // entries, while assign all to default gives lforate its default cc 1.
    const struct { int item; const char* title; bool yes; Fields volumeAfter, lforateAfter; } cases[] = {
        { CContextMenu::unassignItem,         "Reset parameter?",       false, { 9, 2, 3, 4 }, { 9, 2, 3, 4 } },
        { CContextMenu::unassignItem,         "Reset parameter?",       true,  { -1, 0, 0, 127 }, { 9, 2, 3, 4 } },
        { CContextMenu::assignDefaultItem,    "Assign default values?", true,  { -1, 0, 0, 127 }, { 9, 2, 3, 4 } },
        { CContextMenu::unassignAllItem,      "Reset whole map?",       false, { 9, 2, 3, 4 }, { 9, 2, 3, 4 } },
        { CContextMenu::unassignAllItem,      "Reset whole map?",       true,  { -1, 0, 0, 127 }, { -1, 0, 0, 127 } },
        { CContextMenu::assignAllDefaultItem, "Revert to default?",     true,  { -1, 0, 0, 127 }, { 1, 0, 0, 127 } },
    };

    for (const auto& c : cases)
    {
        p->setMidiMapEntry (volume, 9, 2, 3, 4);
        p->setMidiMapEntry (lforate, 9, 2, 3, 4);
        services.answers = { c.yes };
        services.menuResults = { c.item };
        menu->OpenMidiLearnMenu (volume);

        const auto* question = services.last ("question");
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->title, c.title);
        EXPECT_EQ (question->okText, "YES");
        EXPECT_EQ (question->cancelText, "NO");
        EXPECT_EQ (question->icon, juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ (fields (p->getMidiMapEntry (volume)), c.volumeAfter) << c.title << " " << c.yes;
        EXPECT_EQ (fields (p->getMidiMapEntry (lforate)), c.lforateAfter) << c.title << " " << c.yes;
    }

    MidiMap map;
    p->copyMidiMap (map);

    // This runs after the last row ("Assign all to default", answered yes).
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (map[i].cc, i == lforate ? 1 : -1) << "after \"Assign all to default\" only lforate has a controller";
}

TEST_F (ContextMenu, MapFilesGoThroughTheChoosersFromTheWorkingFolder)
{
    // The choosers start from this folder.
    services.working = tmp.folder;
    const auto saved = tmp["exported.xml"];
    p->setMidiMapEntry (volume, 7, 1, 0, 127);

    services.chosenFiles = { saved };
    services.menuResults = { CContextMenu::saveMapItem };
    menu->OpenMidiLearnMenu (volume);
    EXPECT_EQ (services.last ("save")->title, "Save as...");
    // Saving suggests MidiMap.xml in the working folder but writes to the file that was chosen.
    EXPECT_EQ (services.last ("save")->file, tmp["MidiMap.xml"]);
    EXPECT_TRUE (saved.existsAsFile());

    // The map is cleared so that a successful load shows as cc 7 coming back.
    p->resetMidiMap (MidiMapReset::unassign);
    const auto notAMap = tmp["notes.txt"];
    notAMap.replaceWithText ("just some text");

    const struct { juce::File chosen; bool ouch; int volumeCc; } cases[] = {
        { {},      false, -1 },   // cancelled
        { notAMap, true,  -1 },
        { saved,   false,  7 },
    };

    for (const auto& c : cases)
    {
        // Requests are cleared for each case, so count("message") counts only this case's
        // warnings.
        services.requests.clear();
        services.chosenFiles = { c.chosen };
        services.menuResults = { CContextMenu::loadMapItem };
        menu->OpenMidiLearnMenu (volume);

        // Loading opens the chooser on the folder itself, not on a file name.
        EXPECT_EQ (services.last ("open")->title, "Open file...");
        EXPECT_EQ (services.last ("open")->file, tmp.folder);
        EXPECT_EQ (services.count ("message"), c.ouch ? 1 : 0) << c.chosen.getFileName();
        if (c.ouch)
        {
            EXPECT_EQ (services.last ("message")->title, "MIDI Map");
            EXPECT_EQ (services.last ("message")->text, "This file does not contain a valid MIDI map");
            EXPECT_EQ (services.last ("message")->okText, "Ouch...");
            EXPECT_EQ (services.last ("message")->icon, juce::MessageBoxIconType::WarningIcon);
        }
        EXPECT_EQ (p->getMidiMapEntry (volume).cc, c.volumeCc) << c.chosen.getFileName();
    }
}

TEST_F (ContextMenu, LearnWindowShowsTheControllerTheProcessorLearned)
{
    p->setMidiMapEntry (volume, 5, 0, 10, 100);
    learn (volume);

    auto* w = menu->getLearnWindow();
    ASSERT_NE (w, nullptr);
    EXPECT_EQ (w->getParentComponent(), &window);
    // The window is centred in the 1065 x 752 editor: (1065 - 400) / 2 truncates to 332, and (752
    // - 160) / 2 is 296.
    EXPECT_EQ (w->getBounds(), juce::Rectangle<int> (332, 296, 400, 160));
    EXPECT_TRUE (w->isVisible());
    EXPECT_EQ (p->midiLearnIndex, volume);

    // The status text changes only when showLearnedController is called.
    menu->showLearnedController();
    EXPECT_EQ (w->getStatusText(), "Waiting...") << "channel 0: nothing received yet";

    controller (3, 21);
    menu->showLearnedController();
    EXPECT_EQ (w->getStatusText(), "Received CC # 21 on Channel 3");

    learn (lforate);
    EXPECT_NE (menu->getLearnWindow(), w) << "a new learn brings a new window";
}

// Every way of leaving learning, and what stays in the learned entry.
TEST_F (ContextMenu, LearningEndsByDoneAbortEscOrClosingTheEditor)
{
    enum class Leave { done, abort, escape, closeEditor };
    // Done keeps the learned cc 21 on channel 3 but the range 10 to 100 from before. The other
    // three ways restore the entry as it was.
    const struct { Leave how; Fields after; } cases[] = {
        { Leave::done,        { 21, 3, 10, 100 } },
        { Leave::abort,       { 5, 0, 10, 100 } },
        { Leave::escape,      { 5, 0, 10, 100 } },
        { Leave::closeEditor, { 5, 0, 10, 100 } },
    };

    for (const auto& c : cases)
    {
        p->setMidiMapEntry (volume, 5, 0, 10, 100);
        learn (volume);
        controller (3, 21);
        auto* w = menu->getLearnWindow();

        switch (c.how)
        {
            case Leave::done:        button (*w, "Done").onClick(); break;
            case Leave::abort:       button (*w, "Abort").onClick(); break;
            // The test expects escape to end learning while keyPressed returns false.
            case Leave::escape:      EXPECT_FALSE (w->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), w)); break;
            // Destroying the menu ends learning as well.
            case Leave::closeEditor: menu.reset(); break;
        }

        EXPECT_EQ (p->midiLearnIndex, -1) << (int) c.how;
        EXPECT_EQ (fields (p->getMidiMapEntry (volume)), c.after) << (int) c.how;

        // The window is only checked while the menu still exists.
        if (menu != nullptr)
        {
            EXPECT_FALSE (w->isVisible()) << (int) c.how;
        }

        // A controller arriving after learning ended must leave the entry alone.
        controller (4, 22);
        EXPECT_EQ (fields (p->getMidiMapEntry (volume)), c.after) << "nothing learned afterwards";
        // A fresh menu, placed like the fixture's, serves the next case.
        menu = std::make_unique<CContextMenu> (p.get(), services);
        window.addChildComponent (*menu);
    }
}

TEST_F (ContextMenu, EscWithAModifierKeepsLearning)
{
    learn (volume);
    auto* w = menu->getLearnWindow();

    // Escape is pressed once with each modifier in turn, and none of these presses may end
    // learning.
    for (auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        w->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, mods, 0), w);

    EXPECT_EQ (p->midiLearnIndex, volume);
    EXPECT_TRUE (w->isVisible());
}
