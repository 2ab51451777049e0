#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class EditorServices;

// The map file commands shared by the parameter menu and the settings panel. The choosers start
// in the working folder; their answers are dropped once owner has been deleted.
namespace MidiMapFiles
{
    // Lets the user pick a file and hands its path to load; a file that load refuses gets the
    // "MIDI Map" warning. afterLoad then runs for any chosen file, loaded or not.
    void open (juce::Component& owner, EditorServices& services,
               std::function<bool (const juce::String&)> load, std::function<void()> afterLoad = {});

    // Lets the user pick where to write the map (MidiMap.xml proposed) and hands the path to save.
    void save (juce::Component& owner, EditorServices& services, std::function<void (const juce::String&)> save);
}
