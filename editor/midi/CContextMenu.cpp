/*
 * Builds a parameter's right-click menu from the processor's MIDI map entry, shows it through the
 * editor services and acts on the chosen item when the menu closes. Four slider entries let the
 * user edit the controller number, channel and range inside the menu. Those edits go back to the
 * processor only when the menu closes with no item chosen. menuSerial and menuOpen together make
 * sure each menu's answer is handled once, and only by the menu that is still current. Learning
 * runs from startMidiLearn through the learn window's Done or Abort into endMidiLearn, with
 * showLearnedController polled in between.
 */
#include "CContextMenu.h"
#include "MidiMapFiles.h"
#include <core/PluginProcessor.h>
#include <editor/services/EditorServices.h>
#include <editor/help/TooltipText.h>

namespace
{
    // Red marks the learn item, olive the map commands.
    const juce::Colour learnColour (0xffee1100), commandColour (0xff999900);

    // Wraps an in-menu editor as the only item of a submenu; false keeps a click on it from
    // closing the menu, so the slider can be dragged.
    juce::PopupMenu editorSubMenu (juce::Component& editor, int itemId)
    {
        juce::PopupMenu sub;
        sub.addCustomItem (itemId, editor, 150, 30, false);
        return sub;
    }

    // The slider value as an int, truncated toward zero.
    int valueOf (const std::unique_ptr<SliderMenuEntry>& entry)
    {
        return (int) entry->slider->getValue();
    }
}

CContextMenu::CContextMenu (Zanthor_kyxAudioProcessor* p, EditorServices& s)
    : processor (p), services (s)
{
    // These colours reach the menu through its look-and-feel, which buildMenu sets.
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xf0101010));
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa0a0a0));
    lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff000000));
}

CContextMenu::~CContextMenu()
{
    // An open menu still shows the entries about to be deleted.
    if (menuOpen)
        juce::PopupMenu::dismissAllActiveMenus();

    // With no learn running this does nothing.
    endMidiLearn (true);
}

void CContextMenu::mouseUp (const juce::MouseEvent& e)
{
    // Only a popup-menu click on a control counts; OpenMidiLearnMenu range-checks the index found
    // from the control's id.
    if (e.mods.isPopupMenu() && e.eventComponent != nullptr)
        OpenMidiLearnMenu (paramIndexFromId (e.eventComponent->getComponentID()));
}

juce::PopupMenu CContextMenu::buildMenu (int index)
{
    // index is already in range: OpenMidiLearnMenu checks it before calling.
    const auto& spec = parameterTable[index];
    const auto entry = processor->getMidiMapEntry (index);
    const auto help = tooltipForId (spec.id);

    // The previous menu's entries go only now: that menu has closed.
    helpEntry = std::make_unique<HelpMenuEntry> (help);
    // Each editor starts at the stored value: CC from -1 (not assigned) to 127, channel from 0
    // (OMNI) to 16, minimum and maximum from 0 to 127. The menu only refers to these objects, so
    // they live in members until the next build.
    ccEntry = std::make_unique<SliderMenuEntry> (-1, 127, entry.cc);
    channelEntry = std::make_unique<SliderMenuEntry> (0, 16, entry.channel);
    minEntry = std::make_unique<SliderMenuEntry> (0, 127, entry.min);
    maxEntry = std::make_unique<SliderMenuEntry> (0, 127, entry.max);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel);
    menu.addSectionHeader (spec.name);

    // Help text of one character or none gets no entry.
    if (help.length() > 1)
        menu.addCustomItem (-1, *helpEntry, 300, 60, false);

    menu.addSeparator();
    menu.addColouredItem (startLearnItem, "Start MIDI Learn", learnColour);
    menu.addSeparator();
    // The submenu titles show the values at build time; edits made inside the menu don't rename
    // them.
    menu.addSubMenu ("MIDI CC (" + (entry.cc >= 0 ? juce::String (entry.cc) : juce::String ("Not assigned")) + ")",
                     editorSubMenu (*ccEntry, ccEditorItem));
    menu.addSubMenu ("MIDI Channel (" + (entry.channel == 0 ? juce::String ("OMNI") : juce::String (entry.channel)) + ")",
                     editorSubMenu (*channelEntry, channelEditorItem));
    menu.addSubMenu ("Min. Value (" + juce::String (entry.min) + ")", editorSubMenu (*minEntry, minEditorItem));
    menu.addSubMenu ("Max. Value (" + juce::String (entry.max) + ")", editorSubMenu (*maxEntry, maxEditorItem));
    menu.addSeparator();
    menu.addColouredItem (unassignItem, "Unassign this parameter", commandColour);
    menu.addColouredItem (assignDefaultItem, "Assign default values", commandColour);
    menu.addSeparator();
    menu.addColouredItem (unassignAllItem, "Unassign all parameters", commandColour);
    menu.addColouredItem (assignAllDefaultItem, "Assign all to default", commandColour);
    menu.addSeparator();
    menu.addColouredItem (loadMapItem, "Load MIDI Map from file", commandColour);
    menu.addColouredItem (saveMapItem, "Save MIDI Map to file", commandColour);
    return menu;
}

void CContextMenu::OpenMidiLearnMenu (int index)
{
    // Guards buildMenu's table look-ups.
    if (index < 0 || index >= numParameters)
        return;

    // A menu still open (its closing not yet delivered) shows the entries that buildMenu
    // replaces: close it now, keeping its edits as a click outside it would, and let its late
    // answer pass unheard.
    if (menuOpen)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        // Delivers result 0 for the old menu now, which writes its slider edits back to its own
        // parameter.
        menuClosed (openMenuIndex, 0);
    }

    const auto menu = buildMenu (index);
    // Bumped after that, so the dismissed menu's callback no longer matches when it arrives and is
    // dropped.
    const auto serial = ++menuSerial;
    menuOpen = true;
    openMenuIndex = index;

    // withDeletionCheck makes the menu go away if this component is deleted while it is open, and
    // the SafePointer and serial guard the callback in the same case.
    services.showMenu (menu, juce::PopupMenu::Options().withMousePosition().withDeletionCheck (*this),
                       [safe = SafePointer<CContextMenu> (this), index, serial] (int result)
                       {
                           if (safe != nullptr && safe->menuSerial == serial)
                               safe->menuClosed (index, result);
                       });
}

void CContextMenu::menuClosed (int index, int result)
{
    // Result 0 is a close with no item chosen, such as a click outside. Choosing any command
    // leaves the slider edits unwritten.
    menuOpen = false;

    switch (result)
    {
        case 0:
            writeBackEditors (index);
            break;

        case startLearnItem:
            startMidiLearn (index);
            break;

        case unassignItem:
            // Each reset waits for YES in a confirmation; on NO the map is untouched.
            confirmThen ("Reset parameter?", "Are you sure you want to reset this parameter?",
                         [this, index] { processor->resetMidiMapEntry (index, MidiMapReset::unassign); });
            break;

        case assignDefaultItem:
            confirmThen ("Assign default values?", "Are you sure you want to restore this parameter to its default values?",
                         [this, index] { processor->resetMidiMapEntry (index, MidiMapReset::toDefault); });
            break;

        case unassignAllItem:
            confirmThen ("Reset whole map?", "Are you sure you want to reset all parameters?",
                         [this] { processor->resetMidiMap (MidiMapReset::unassign); });
            break;

        case assignAllDefaultItem:
            confirmThen ("Revert to default?", "Are you sure you want to revert all parameters to their default values?",
                         [this] { processor->resetMidiMap (MidiMapReset::toDefault); });
            break;

        case loadMapItem:
            loadMidiMapFromFile();
            break;

        case saveMapItem:
            saveMidiMapToFile();
            break;

        default:
            break;
    }
}

void CContextMenu::writeBackEditors (int index)
{
    // All four values are written, changed or not.
    processor->setMidiMapEntry (index, valueOf (ccEntry), valueOf (channelEntry), valueOf (minEntry), valueOf (maxEntry));
}

void CContextMenu::confirmThen (const juce::String& title, const juce::String& text, std::function<void()> action)
{
    // The SafePointer keeps the action from running if this component is gone by the time the user
    // answers.
    services.askOkCancel (juce::MessageBoxIconType::QuestionIcon, title, text, "YES", "NO",
                          [safe = SafePointer<CContextMenu> (this), act = std::move (action)] (bool yes)
                          {
                              if (yes && safe != nullptr)
                                  act();
                          });
}

void CContextMenu::loadMidiMapFromFile()
{
    // The loader's bool tells MidiMapFiles whether to warn that the file holds no valid map.
    MidiMapFiles::open (*this, services, [this] (const juce::String& path) { return processor->loadMidiMap (path); });
}

void CContextMenu::saveMidiMapToFile()
{
    MidiMapFiles::save (*this, services, [this] (const juce::String& path) { processor->saveMidiMap (path); });
}

void CContextMenu::startMidiLearn (int index)
{
    // The assignment the processor returns is kept so that an abort can put it back.
    savedAssignment = processor->startMidiLearn (index);
    learnIndex = index;

    // Replaces any earlier learn window, deleting it.
    learnWindow = std::make_unique<MidiLearnWindow> (parameterTable[index].name);

    if (auto* parent = getParentComponent())
    {
        // Added hidden to the editor; fadeVisible then makes it visible and modal.
        parent->addChildComponent (*learnWindow);
        learnWindow->centreWithSize (MidiLearnWindow::width, MidiLearnWindow::height);
    }

    MidiLearnWindow::fadeVisible (learnWindow.get(), true);
    // Done keeps what was learned; Abort restores the saved assignment.
    learnWindow->onDone = [this] { endMidiLearn (false); };
    learnWindow->onAbort = [this] { endMidiLearn (true); };
}

void CContextMenu::endMidiLearn (bool restore)
{
    // learnIndex is -1 between learns, so Done followed by the destructor ends a learn only once.
    if (learnIndex < 0)
        return;

    if (restore)
        processor->abortMidiLearn (learnIndex, savedAssignment);
    else
        processor->finishMidiLearn();

    learnIndex = -1;
}

void CContextMenu::showLearnedController()
{
    // The processor's current learn index, read from an atomic; a negative value means there is
    // nothing to show.
    const auto index = processor->midiLearnIndex.load();

    if (index < 0 || learnWindow == nullptr)
        return;

    const auto entry = processor->getMidiMapEntry (index);

    // Only an assigned controller updates the window's status text.
    if (entry.cc >= 0)
        learnWindow->showReceivedController (entry.cc, entry.channel);
}
