#pragma once

#include "MidiTable.h"
#include <controls/RyxRockerSwitch.h>
#include <controls/SquareButton.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class EditorServices;
class Zanthor_kyxAudioProcessor;

// The "GLOBAL SETTINGS & MIDI MAP" overlay: a row per global setting, the MIDI map table and six
// buttons that import, export, reset and restore the map. Settings change only through
// onSettingChanged; the map only through the processor's own operations. It closes itself on
// ESC or on a press outside its frame.
class SettingsPanel : public juce::Component,
                      public juce::KeyListener
{
public:
    SettingsPanel (Zanthor_kyxAudioProcessor& processor, EditorServices& services);
    ~SettingsPanel() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    // Fills the table from the processor's map, fades the panel in and takes the keyboard focus.
    void Show();
    void Hide();

    // Rebuilds the table's rows from the processor's map.
    void refreshMidiTable();

    // A change made in a settings row: the setting's index and its new value.
    std::function<void (int index, int value)> onSettingChanged;

    MidiTable& getMidiTable() noexcept   { return midiTable; }

    static constexpr int width = 1065, height = 700;

private:
    void BuildSettings();
    void addMapButton (SquareButton& button, int k, std::function<void()> action);
    void confirmThen (const juce::String& title, const juce::String& text, std::function<void()> action);
    void withSelectedRow (std::function<void (int row)> action);

    Zanthor_kyxAudioProcessor& processor;
    EditorServices& services;
    const juce::Rectangle<int> frameArea { 40, 80, 985, 540 };
    juce::LookAndFeel_V4 comboLookAndFeel;   // before the combo boxes, which outlive it otherwise
    juce::OwnedArray<RyxRockerSwitch> rockerSwitches;
    juce::OwnedArray<juce::ComboBox> comboBoxes;
    juce::OwnedArray<juce::Label> labels;
    MidiTable midiTable;
    SquareButton importMapButton { "Import Map" }, exportMapButton { "Export Map" },
                 resetSelectedButton { "Reset Selected" }, resetAllButton { "Reset All" },
                 selectedToDefaultButton { "Selected to Default" }, allToDefaultButton { "All to Default" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
