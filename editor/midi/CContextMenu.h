#pragma once

#include "MidiLearnWindow.h"
#include <controls/HelpMenuEntry.h>
#include <controls/SliderMenuEntry.h>
#include <core/MidiMap.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class EditorServices;
class Zanthor_kyxAudioProcessor;

// The right-click menu of every parameter control: help, MIDI learn and the controller assignment.
// The main section registers it as a mouse listener on each control; it finds the parameter
// through the control's component id. It also runs MIDI learn and owns the learn window, which
// it adds to its own parent. Never shown itself.
class CContextMenu : public juce::Component
{
public:
    CContextMenu (Zanthor_kyxAudioProcessor* processor, EditorServices& services);

    // Closes a menu still open and ends a learn still running, as "Abort" would.
    ~CContextMenu() override;

    void mouseUp (const juce::MouseEvent& e) override;

    // The menu of parameter index (0..37); any other index does nothing.
    void OpenMidiLearnMenu (int index);

    void loadMidiMapFromFile();
    void saveMidiMapToFile();

    // The main window's poll: shows the controller learned so far in the learn window.
    void showLearnedController();

    MidiLearnWindow* getLearnWindow() const noexcept   { return learnWindow.get(); }

    enum ItemId
    {
        startLearnItem = 1,
        ccEditorItem = 200,
        channelEditorItem = 400,
        minEditorItem = 600,
        maxEditorItem = 800,
        unassignItem = 1001,
        assignDefaultItem,
        unassignAllItem,
        assignAllDefaultItem,
        loadMapItem,
        saveMapItem
    };

private:
    juce::PopupMenu buildMenu (int index);
    void menuClosed (int index, int result);
    void writeBackEditors (int index);
    void confirmThen (const juce::String& title, const juce::String& text, std::function<void()> action);
    void startMidiLearn (int index);
    void endMidiLearn (bool restore);

    Zanthor_kyxAudioProcessor* processor;
    EditorServices& services;
    MidiCcAssignment savedAssignment {};
    int learnIndex = -1;    // the parameter being learned by this menu's learn window, or -1
    int menuSerial = 0;     // tells a menu's late answer from that of the menu that replaced it
    bool menuOpen = false;
    int openMenuIndex = -1;
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<MidiLearnWindow> learnWindow;
    std::unique_ptr<SliderMenuEntry> ccEntry, channelEntry, minEntry, maxEntry;
    std::unique_ptr<HelpMenuEntry> helpEntry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CContextMenu)
};
