/*
 * Tests for the settings panel. It lays out one labelled control per global setting and reports
 * each choice through onSettingChanged without storing it. It closes on a plain ESC or on a press
 * outside its frame. Its MIDI map buttons ask through FakeEditorServices before changing the
 * processor's map and refreshing the MidiTable. Each test gets a fresh processor whose MIDI
 * channel is set to 5 before the panel is built, so the panel's initial control values are read
 * from the processor. The last test goes through the real editor, where the panel's choices do
 * reach the processor and the host bounds.
 */
#include <editor/settings/SettingsPanel.h>
#include <editor/window/PluginEditor.h>
#include <support/FakeEditorServices.h>
#include <support/ProcessorFixture.h>
#include <support/WidgetTestSupport.h>

namespace
{
    using M = juce::MidiMessage;

    // Matches a descendant of type T by either its component ID or its name, and passes idOrName
    // to childWhere as the description of what is sought.
    template <typename T>
    T& child (juce::Component& parent, const juce::String& idOrName)
    {
        return widgettest::childWhere<T> (parent, [&] (T& c) { return c.getComponentID() == idOrName || c.getName() == idOrName; },
                                          idOrName);
    }

    // Buttons are matched by their caption text, not by ID.
    SquareButton& button (juce::Component& panel, const juce::String& caption)
    {
        return widgettest::childWhere<SquareButton> (panel, [&] (SquareButton& b) { return b.getButtonText() == caption; }, caption);
    }
}

struct Settings : ProcessorFixture
{
    FakeEditorServices services;
    std::unique_ptr<Zanthor_kyxAudioProcessor> p = makeProcessor();
    std::unique_ptr<SettingsPanel> panel;
    std::vector<std::pair<int, int>> changes;

    Settings()
    {
        // Set before the panel exists, so the channel box has to pick this value up at
        // construction and show "5".
        p->settingChanged (settingMidiChannel, 5);
        panel = std::make_unique<SettingsPanel> (*p, services);
        // Records every callback in order, so a test can compare the whole sequence of (setting
        // index, value) pairs.
        panel->onSettingChanged = [this] (int index, int value) { changes.emplace_back (index, value); };
        panel->setVisible (true);
        panel->refreshMidiTable();
    }

    MidiTable& table() { return panel->getMidiTable(); }
};

TEST_F (Settings, OneRowPerGlobalSettingWithItsControl)
{
    // Labels sit at x 50 with width 160, and controls sit at x 210 with width 80. Rows start at y
    // 120 and are 35 pixels apart.
    const struct { const char* id; const char* name; int y; const char* tooltip; } rows[] = {
        { "glb_stt", "Show Tool Tips", 120, "Show tooltips like this on all UI controls" },
        { "glb_wsz", "Window Size",    155, "Change the UI size" },
        { "glb_mch", "MIDI Channel",   190, "Select the MIDI channel. OMNI will respond to all channels" },
    };

    for (const auto& r : rows)
    {
        auto& label = child<juce::Label> (*panel, "lbl" + juce::String (r.id));
        EXPECT_EQ (label.getText(), r.name);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (50, r.y, 160, 25));

        auto* control = panel->findChildWithID (r.id);
        ASSERT_NE (control, nullptr) << r.id;
        EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (210, r.y, 80, 25));
        EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient*> (control)->getTooltip(), r.tooltip);
    }

    auto& rocker = child<RyxRockerSwitch> (*panel, "glb_stt");
    EXPECT_TRUE (rocker.getToggleState());
    EXPECT_EQ (rocker.onCaption, "ON");

    auto& size = child<juce::ComboBox> (*panel, "glb_wsz");
    EXPECT_EQ (size.getNumItems(), 5);
    EXPECT_EQ (size.getItemText (4), "Larger");
    EXPECT_EQ (size.getText(), "Normal");

    auto& channel = child<juce::ComboBox> (*panel, "glb_mch");
    // OMNI plus sixteen channels; a stored channel of 5 shows the item whose text is "5".
    EXPECT_EQ (channel.getNumItems(), 17);
    EXPECT_EQ (channel.getItemText (0), "OMNI");
    EXPECT_EQ (channel.getText(), "5");

    EXPECT_EQ (table().getBounds(), juce::Rectangle<int> (290, 115, 730, 470));
    EXPECT_EQ (button (*panel, "Import Map").getBounds(), juce::Rectangle<int> (130, 585, 120, 25));
    EXPECT_EQ (button (*panel, "All to Default").getBounds(), juce::Rectangle<int> (780, 585, 120, 25));
}

TEST_F (Settings, RowsReportTheChosenValue)
{
    // The rocker starts ON, so one click reports 0 for setting index 0.
    child<RyxRockerSwitch> (*panel, "glb_stt").mouseUp (widgettest::mouseEvent (*panel, {}, widgettest::leftButton));
    child<juce::ComboBox> (*panel, "glb_wsz").setSelectedId (5, juce::sendNotificationSync);
    child<juce::ComboBox> (*panel, "glb_mch").setSelectedId (1, juce::sendNotificationSync);
    child<juce::ComboBox> (*panel, "glb_mch").setSelectedId (17, juce::sendNotificationSync);

    // Each reported value is the combo ID minus one: size ID 5 gives 4, channel ID 1 (OMNI) gives
    // 0, and ID 17 gives 16.
    EXPECT_EQ (changes, (std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 4 }, { 2, 0 }, { 2, 16 } }));
    // The channel stays at the 5 set in the fixture, because the panel only calls back.
    EXPECT_EQ (p->globalSettings[settingMidiChannel], 5) << "the panel stores nothing itself";
}

TEST_F (Settings, EscAloneOrAPressOutsideTheFrameCloses)
{
    const juce::KeyPress esc (juce::KeyPress::escapeKey);
    const juce::KeyPress shiftEsc (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0);

    // Shift+ESC is not handled, and the press at (500, 300) lies inside the frame, so the panel
    // stays open.
    EXPECT_FALSE (panel->keyPressed (shiftEsc, panel.get()));
    panel->mouseDown (widgettest::mouseEvent (*panel, { 500, 300 }, widgettest::leftButton));
    EXPECT_TRUE (panel->isVisible());

    // Plain ESC hides the panel but still returns false, so the key keeps travelling to other
    // listeners.
    EXPECT_FALSE (panel->keyPressed (esc, panel.get())) << "ESC is not consumed";
    EXPECT_FALSE (panel->isVisible());

    panel->setVisible (true);
    // (20, 20) lies outside the frame, so this press hides the panel.
    panel->mouseDown (widgettest::mouseEvent (*panel, { 20, 20 }, widgettest::leftButton));
    EXPECT_FALSE (panel->isVisible());
}

TEST_F (Settings, MapButtonsAskThenChangeTheMapAndTheTable)
{
    const auto lforate = paramIndexFromId ("lforate");
    // Each case gives a caption, the row to select (-1 for none), the expected dialog, the answer,
    // and the cc expected afterwards for lforate and for row 3. For example, "Selected to Default"
    // on lforate restores its default cc 1 and leaves row 3 at 9.
    const struct { const char* caption; int selected; const char* title; const char* text; bool yes; int lforateCc, row3Cc; } cases[] = {
        { "Reset Selected",      3, "Reset parameter PW1?", "Are you sure you want to reset this parameter?", true, 9, -1 },
        { "Reset Selected",      3, "Reset parameter PW1?", "Are you sure you want to reset this parameter?", false, 9, 9 },
        { "Reset All",          -1, "Reset whole map?", "Are you sure you want to reset all parameters?", true, -1, -1 },
        { "Selected to Default", lforate, "Restore default setting?",
          "Are you sure you want to restore the selected parameter to its default values?", true, 1, 9 },
        { "All to Default",     -1, "Restore all settings?", "Are you sure you want to reload the default Midi map?", true, 1, -1 },
    };

    for (const auto& c : cases)
    {
        // Every entry is set to cc 9 before each case, so one case's result cannot leak into the
        // next.
        for (int i = 0; i < numParameters; ++i)
            p->setMidiMapEntry (i, 9, 2, 3, 4);

        panel->refreshMidiTable();
        table().table.selectRow (c.selected);
        // The queued answer replies to the confirmation. A "no" answer leaves the map untouched,
        // as in the second case.
        services.answers = { c.yes };
        button (*panel, c.caption).onClick();

        const auto* question = services.last ("question");
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->title, c.title);
        EXPECT_EQ (question->text, c.text);
        EXPECT_EQ (question->okText, "YES");
        EXPECT_EQ (p->getMidiMapEntry (lforate).cc, c.lforateCc) << c.caption;
        EXPECT_EQ (p->getMidiMapEntry (3).cc, c.row3Cc) << c.caption;
        // A cc of -1 shows as "Off". Matching the map proves the table was refreshed after the
        // change.
        EXPECT_EQ (table().getCellText (MidiTable::ccColumn, 3), c.row3Cc < 0 ? "Off" : juce::String (c.row3Cc)) << "refreshed";
    }
}

TEST_F (Settings, ButtonsForOneRowNeedASelectedRow)
{
    // With no row selected, each single-row button raises only an error message and never a
    // question.
    table().table.deselectAllRows();

    for (const auto* caption : { "Reset Selected", "Selected to Default" })
    {
        services.requests.clear();
        button (*panel, caption).onClick();
        ASSERT_EQ (services.requests.size(), 1u);
        EXPECT_EQ (services.requests[0].kind, "message");
        EXPECT_EQ (services.requests[0].title, "Error");
        EXPECT_EQ (services.requests[0].text, "Please select a parameter from the list.");
    }
}

TEST_F (Settings, ImportRefreshesTheTableEvenAfterARefusedFile)
{
    services.working = tmp.folder;
    const auto notAMap = tmp["notes.txt"];
    notAMap.replaceWithText ("no map here");
    p->setMidiMapEntry (0, 33, 0, 0, 127);   // changed behind the table's back

    services.chosenFiles = { notAMap };
    button (*panel, "Import Map").onClick();
    EXPECT_EQ (services.last ("message")->title, "MIDI Map");
    EXPECT_EQ (services.last ("message")->okText, "Ouch...");
    // Even though the file is refused with a message, the table is refreshed and shows the 33
    // written directly to the map.
    EXPECT_EQ (table().getCellText (MidiTable::ccColumn, 0), "33");

    services.chosenFiles = { tmp["exported.xml"] };
    button (*panel, "Export Map").onClick();
    // The save dialog proposes MidiMap.xml in the working folder; the fake still returns
    // exported.xml as the chosen file.
    EXPECT_EQ (services.last ("save")->file, tmp["MidiMap.xml"]);
    // Changed after export so that a successful import must restore 33 from the file.
    p->setMidiMapEntry (0, 44, 0, 0, 127);

    services.requests.clear();
    services.chosenFiles = { tmp["exported.xml"] };
    button (*panel, "Import Map").onClick();
    EXPECT_EQ (services.count ("message"), 0);
    EXPECT_EQ (table().getCellText (MidiTable::ccColumn, 0), "33");
    EXPECT_EQ (p->getMidiMapEntry (0).cc, 33);
}

// The table's copy may be older than the map: an edit writes its own field and nothing else.
TEST_F (Settings, ATableEditWritesOnlyTheEditedField)
{
    // Prepares the processor before rendering the learn message below.
    p->prepareToPlay (44100.0, 512);
    const auto saved = p->startMidiLearn (1);
    render (*p, midiOf ({ { M::controllerEvent (5, 21, 64), 0 } }));
    p->finishMidiLearn();
    // Guards the test: the table's saved copy must differ from the learned cc, or the check below
    // would prove nothing.
    ASSERT_NE (saved.cc, 21);

    // The table still holds the pre-learn entry, yet only max may be written, so the learned cc 21
    // and channel 5 survive.
    table().cellEdited (1, MidiTable::maxColumn, "90");

    const auto entry = p->getMidiMapEntry (1);
    EXPECT_EQ (entry.cc, 21);
    EXPECT_EQ (entry.channel, 5);
    EXPECT_EQ (entry.max, 90);
}

TEST_F (Settings, TheEditorsPanelResizesTheWindowAndStoresTheSetting)
{
    Zanthor_kyxAudioProcessorEditor editor (*p);
    auto& host = static_cast<juce::AudioProcessorEditor&> (editor);
    // The editor's first child is the window that hosts the settings panel.
    auto& window = *host.getChildComponent (0);
    auto& editorPanel = widgettest::childWhere<SettingsPanel> (window, [] (SettingsPanel&) { return true; }, "settings panel");
    EXPECT_FALSE (editorPanel.isVisible());
    // Inside the editor, the panel starts hidden and covers the whole 1065 by 700 window.
    EXPECT_EQ (editorPanel.getBounds(), juce::Rectangle<int> (0, 0, 1065, 700));

    child<juce::ComboBox> (editorPanel, "glb_wsz").setSelectedId (5, juce::sendNotificationSync);
    // Choosing size ID 5 resizes the host and, unlike the bare panel, stores the value 4 in the
    // processor.
    EXPECT_EQ (host.getBounds(), juce::Rectangle<int> (0, 0, 1171, 827));
    EXPECT_EQ (p->globalSettings[settingWindowSize], 4);

    child<juce::ComboBox> (editorPanel, "glb_mch").setSelectedId (1, juce::sendNotificationSync);
    // OMNI is stored as 0.
    EXPECT_EQ (p->globalSettings[settingMidiChannel], 0);
}
