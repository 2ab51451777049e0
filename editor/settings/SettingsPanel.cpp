/*
 * Builds a full-editor overlay: a column of global settings on the left, the MIDI map table beside
 * it and a row of six buttons along the frame's bottom. Setting controls report through
 * onSettingChanged; table edits go straight to the processor's setMidiMapField. The import and
 * reset buttons rebuild the table afterwards, since it holds its own copy of the rows, and Show
 * rebuilds it before fading in. Questions and errors go through EditorServices, whose answers
 * arrive later, so confirmThen's callback checks that the panel still exists.
 */
#include "SettingsPanel.h"
#include <editor/dialogs/PlainEscape.h>
#include <core/PluginProcessor.h>
#include <editor/midi/MidiMapFiles.h>
#include <editor/services/EditorServices.h>
#include <editor/window/ZoomLevel.h>

namespace
{
    // Fade length in milliseconds; the rest lay out the settings rows in pixels.
    constexpr int fadeMs = 200;
    constexpr int rowHeight = 25, rowStep = 35, labelWidth = 160, controlWidth = 80;
}

SettingsPanel::SettingsPanel (Zanthor_kyxAudioProcessor& p, EditorServices& s)
    : processor (p), services (s)
{
    setSize (width, height);
    // The panel listens to its own keys so keyPressed sees ESC; the destructor removes the
    // listener.
    addKeyListener (this);
    setWantsKeyboardFocus (true);

    comboLookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xf0202020));
    comboLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xf0202020));
    comboLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xf0606060));

    // Settings rows first, laid out from the frame's left edge; the table sits to their right, 250
    // px in.
    BuildSettings();

    midiTable.setBounds (frameArea.getX() + 250, frameArea.getY() + 35, frameArea.getWidth() - 255, frameArea.getHeight() - 70);
    // Each edit is written into the processor at once; the table already holds the new value, so
    // no refresh follows.
    midiTable.onEntryEdited = [this] (int row, MidiMapField field, int value) { processor.setMidiMapField (row, field, value); };
    addAndMakeVisible (midiTable);

    addMapButton (importMapButton, 0, [this]
    {
        // Import loads a map file into the processor through loadMidiMap and passes
        // refreshMidiTable as the callback that rebuilds the table.
        MidiMapFiles::open (*this, services, [this] (const juce::String& path) { return processor.loadMidiMap (path); },
                            [this] { refreshMidiTable(); });
    });
    addMapButton (exportMapButton, 1, [this]
    {
        MidiMapFiles::save (*this, services, [this] (const juce::String& path) { processor.saveMidiMap (path); });
    });
    addMapButton (resetSelectedButton, 2, [this]
    {
        // Both per-row actions need a selected row; without one an error box appears and nothing
        // is asked.
        withSelectedRow ([this] (int row)
        {
            // row indexes parameterTable and the processor's map alike, as withSelectedRow has
            // bounded it by numParameters.
            confirmThen ("Reset parameter " + juce::String (parameterTable[row].name) + "?",
                         "Are you sure you want to reset this parameter?",
                         [this, row] { processor.resetMidiMapEntry (row, MidiMapReset::unassign); });
        });
    });
    addMapButton (resetAllButton, 3, [this]
    {
        confirmThen ("Reset whole map?", "Are you sure you want to reset all parameters?",
                     [this] { processor.resetMidiMap (MidiMapReset::unassign); });
    });
    addMapButton (selectedToDefaultButton, 4, [this]
    {
        withSelectedRow ([this] (int row)
        {
            confirmThen ("Restore default setting?", "Are you sure you want to restore the selected parameter to its default values?",
                         [this, row] { processor.resetMidiMapEntry (row, MidiMapReset::toDefault); });
        });
    });
    addMapButton (allToDefaultButton, 5, [this]
    {
        confirmThen ("Restore all settings?", "Are you sure you want to reload the default Midi map?",
                     [this] { processor.resetMidiMap (MidiMapReset::toDefault); });
    });
}

SettingsPanel::~SettingsPanel()
{
    removeKeyListener (this);
}

void SettingsPanel::BuildSettings()
{
    // Rows start 40 px below the frame's top, under the title bar.
    auto rowX = frameArea.getX() + 10, rowY = frameArea.getY() + 40;

    for (int i = 0; i < numGlobalSettings; ++i)
    {
        const auto& spec = globalSettingTable[i];
        const auto value = processor.globalSettings[i].load();

        auto* label = labels.add (new juce::Label ("lbl" + juce::String (spec.id), spec.name));
        label->setBounds (rowX, rowY, labelWidth, rowHeight);
        addAndMakeVisible (label);

        const juce::Rectangle<int> controlArea (rowX + labelWidth, rowY, controlWidth, rowHeight);

        // A setting whose maximum is 1 becomes an on/off rocker; any other gets a combo box.
        if (spec.max == 1)
        {
            auto* rocker = rockerSwitches.add (new RyxRockerSwitch (spec.id));
            rocker->setComponentID (spec.id);
            rocker->offCaption = "OFF";
            rocker->onCaption = "ON";
            rocker->setToggleState (value > 0, juce::dontSendNotification);
            rocker->setBounds (controlArea);
            rocker->setTooltip (spec.description);
            // The lambda captures the setting's index i, so each control reports its own setting.
            rocker->onStateChange = [this, i, rocker]
            {
                if (onSettingChanged)
                    onSettingChanged (i, rocker->getToggleState() ? 1 : 0);
            };
            addAndMakeVisible (rocker);
        }
        else
        {
            auto* combo = comboBoxes.add (new juce::ComboBox (spec.id));
            combo->setComponentID (spec.id);
            combo->setEditableText (false);
            combo->setLookAndFeel (&comboLookAndFeel);
            combo->setBounds (controlArea);
            combo->setTooltip (spec.description);

            // Item IDs are value plus one, since ComboBox reserves ID 0 for no selection: zoom
            // level k has ID k+1, OMNI (channel 0) ID 1, channel 5 ID 6.
            if (i == settingWindowSize)
                for (int k = 0; k < numZoomLevels; ++k)
                    combo->addItem (zoomLevels[k].name, k + 1);
            else if (i == settingMidiChannel)
            {
                combo->addItem ("OMNI", 1);
                for (int channel = 1; channel <= 16; ++channel)
                    combo->addItem (juce::String (channel), channel + 1);
            }

            // Stored value v selects ID v+1; onChange subtracts the one again.
            combo->setSelectedId (value + 1, juce::dontSendNotification);
            combo->onChange = [this, i, combo]
            {
                if (onSettingChanged)
                    onSettingChanged (i, combo->getSelectedId() - 1);
            };
            addAndMakeVisible (combo);
        }

        rowY += rowStep;

        // Wraps into a new column before reaching the buttons: with the frame from 80 to 620, rows
        // sit at 120, 155, up to 575, fourteen per column, and a fifteenth at 610 would pass 585.
        if (rowY > frameArea.getBottom() - 35)
        {
            rowY = frameArea.getY() + 40;
            rowX += 90;
        }
    }
}

void SettingsPanel::addMapButton (SquareButton& button, int k, std::function<void()> action)
{
    // Buttons 120 px wide every 130 px from 90 px into the frame: button 5 spans 780 to 900 in
    // panel coordinates, inside the frame's right edge at 1025.
    button.setBounds (frameArea.getX() + 90 + 130 * k, frameArea.getBottom() - 35, 120, 25);
    button.onClick = std::move (action);
    addAndMakeVisible (button);
}

void SettingsPanel::confirmThen (const juce::String& title, const juce::String& text, std::function<void()> action)
{
    // The answer comes later, perhaps after the panel is gone: the SafePointer guards the
    // callback, and the action and the refresh run only on YES with the panel alive.
    services.askOkCancel (juce::MessageBoxIconType::QuestionIcon, title, text, "YES", "NO",
                          [safe = SafePointer<SettingsPanel> (this), act = std::move (action)] (bool yes)
                          {
                              if (yes && safe != nullptr)
                              {
                                  act();
                                  // The processor's map changed but the table keeps its own copy,
                                  // so it is rebuilt.
                                  safe->refreshMidiTable();
                              }
                          });
}

void SettingsPanel::withSelectedRow (std::function<void (int row)> action)
{
    // -1 when nothing is selected; rows at or past numParameters are refused as well, since row
    // indexes the per-parameter tables.
    const auto row = midiTable.getSelectedRow();

    if (row < 0 || row >= numParameters)
        services.showMessage (juce::MessageBoxIconType::WarningIcon, "Error", "Please select a parameter from the list.", {});
    else
        action (row);
}

void SettingsPanel::refreshMidiTable()
{
    // Copies the map out of the processor and builds one row per parameter, named from
    // parameterTable, then replaces all rows at once.
    MidiMap map;
    processor.copyMidiMap (map);

    std::vector<MidiTable::MidiMapEntry> rows;
    rows.reserve (numParameters);

    for (int i = 0; i < numParameters; ++i)
        rows.push_back ({ parameterTable[i].name, map[i].channel, map[i].cc, map[i].min, map[i].max });

    midiTable.setRows (std::move (rows));
}

void SettingsPanel::Show()
{
    // Refresh first so the table shows changes made to the map while the panel was hidden; focus
    // is taken so ESC reaches keyPressed.
    refreshMidiTable();
    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMs);
    grabKeyboardFocus();
}

void SettingsPanel::Hide()
{
    // Fades out only while visible, so ESC or a press on an already hidden panel starts no new
    // fade.
    if (isVisible())
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMs);
}

void SettingsPanel::paint (juce::Graphics& g)
{
    // Fills the whole panel first, covering the editor outside the frame, then the frame, a 30 px
    // title bar and a 2 px border.
    g.fillAll (juce::Colour (0xa0000000));
    g.setColour (juce::Colours::black);
    g.fillRect (frameArea);

    const juce::Rectangle<int> titleBar (frameArea.getX(), frameArea.getY(), frameArea.getWidth(), 30);
    g.setColour (juce::Colour (0xff555555));
    g.fillRect (titleBar);
    g.setColour (juce::Colours::white);
    g.setFont (24.0f);
    g.drawFittedText ("GLOBAL SETTINGS & MIDI MAP", titleBar, juce::Justification::centred, 1);

    g.setColour (juce::Colour (0xff808080));
    g.drawRect (frameArea, 2);
}

void SettingsPanel::mouseDown (const juce::MouseEvent& e)
{
    // The panel is the editor's size, so a press anywhere outside the frame closes it.
    if (! frameArea.contains (e.getPosition()))
        Hide();
}

bool SettingsPanel::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (isPlainEscape (key))
        Hide();

    // ESC is not consumed, so other key listeners still receive it.
    return false;
}
