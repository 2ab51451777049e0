/*
 * Builds the program bar and carries its commands to the processor and to the window's overlays.
 * The constructor gives each child fixed bounds and wires each button to a member function. The
 * browser and other overlays are reached only through the callables the window installs, and each
 * is checked for being set before use. showCurrentBankName and updateProgramDisplay copy the
 * processor's bank and program into the labels and record shownBank and shownProgram, which poll
 * compares with the processor to follow changes made elsewhere. Menu answers arrive later through
 * EditorServices continuations, which hold the bar through a SafePointer and return once it is
 * gone.
 */
#include "TopSection.h"
#include "BankDisplayNames.h"
#include "BankEditReport.h"
#include "ProgramList.h"
#include <editor/help/TooltipText.h>

namespace
{
    // The maker's web site, under which the help menu's pages lie.
    const juce::String makerWebAddress ("https://orvalis.example");

    // Text colour of the number and name labels, set again on every updateProgramDisplay.
    constexpr juce::uint32 nameColour = 0xffabab2a;
    // Help menu item ids; showMenu reports 0 for a dismissed menu, so no id may be 0.
    constexpr int cheatsheetItem = 1, supportItem = 2, faqItem = 3, aboutItem = 5;

    // The USER bank's label is green and every other bank's is yellow, both with alpha 0xaa.
    juce::Colour bankColour (int bank)  { return juce::Colour (bank == userBankIndex ? 0xaa00ff00 : 0xaaffff00); }

    juce::Font boldFont (float height)  { return juce::Font (height, juce::Font::bold); }
}

// The width and height arguments are ignored, because every child gets fixed bounds below. Exports
// and imports start in the desktop folder until a file is chosen.
TopSection::TopSection (int, int, Zanthor_kyxAudioProcessor& p, InnerDialog& d, EditorServices& s)
    : dialog (d), services (s), programFileFolder (s.desktopFolder()), processor (p)
{
    using Colour = juce::Colour;

    // One look-and-feel shared by the bank, help and FILE menus, each of which sets it before
    // showing.
    menuLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, Colour (0xf0101010));
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, Colour (0xffa0a0a0));
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, Colour (0xff000000));

    // Every button and label sits on the same row, y 12 and 29 high, so only x and width vary.
    const auto placeButton = [this] (juce::TextButton& b, int x, int w, juce::uint32 colour)
    {
        b.setBounds (x, 12, w, 29);
        b.setColour (juce::TextButton::buttonColourId, Colour (colour));
        addAndMakeVisible (b);
    };

    const auto placeLabel = [this] (juce::Label& l, int x, int w, juce::uint32 colour, float height)
    {
        l.setBounds (x, 12, w, 29);
        l.setColour (juce::Label::textColourId, Colour (colour));
        l.setFont (boldFont (height));
        addAndMakeVisible (l);
    };

    placeButton (fileButton, 41, 60, 0xaa111155);
    placeButton (banksButton, 108, 60, 0xaa111111);
    // Colour 0 is transparent, which leaves the label unseen until showCurrentBankName, on the
    // next line, sets the bank's colour.
    placeLabel (bankLabel, 172, 140, 0, 16.0f);
    showCurrentBankName();
    placeButton (renameButton, 326, 60, 0xaa115511);
    placeButton (writeButton, 392, 60, 0xaa551111);
    placeLabel (programNumberLabel, 458, 29, nameColour, 14.0f);
    programNumberLabel.setText (juce::String (processor.getCurrentProgram()), juce::dontSendNotification);
    placeLabel (programNameLabel, 487, 242, nameColour, 16.0f);
    const auto name = processor.getProgramName (processor.getCurrentProgram());
    // An empty name is taken to mean the programs failed to load.
    programNameLabel.setText (name.isNotEmpty() ? name : "Couldn't load Programs!", juce::dontSendNotification);
    placeButton (prevButton, 734, 32, 0xaa111111);
    placeButton (nextButton, 766, 32, 0xaa111111);
    placeButton (settingsButton, 804, 95, 0xaa111111);
    placeButton (helpButton, 906, 59, 0xaa111111);

    zoomSlider.setSliderStyle (juce::Slider::IncDecButtons);
    zoomSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    zoomSlider.setBounds (987, 12, 56, 17);

    // Clears the fill of the buttons that the IncDecButtons style created, so the slider's buttons
    // show no background colour.
    for (auto* child : zoomSlider.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->setColour (juce::TextButton::buttonColourId, Colour (0x00000000));

    addAndMakeVisible (zoomSlider);

    // The bar hears clicks on both labels, and mouseDown tells them apart by e.eventComponent.
    bankLabel.addMouseListener (this, false);
    programNameLabel.addMouseListener (this, false);
    // The editor opens on a double click, and losing focus keeps the typed text.
    programNameLabel.setEditable (false, true, false);

    // The browser is an overlay, so it is hidden while the name is being typed.
    programNameLabel.onEditorShow = [this]
    {
        if (auto* list = getProgramList ? getProgramList() : nullptr)
            list->setVisible (false);
    };
    programNameLabel.onTextChange = [this] { syncProgramName(); };

    fileButton.onClick = [this] { OpenProgrammerMenu(); };
    banksButton.onClick = [this] { showBankMenu(); };
    // RENAME does nothing while the browser shows.
    renameButton.onClick = [this]
    {
        if (! browserIsVisible())
            programNameLabel.showEditor();
    };
    writeButton.onClick = [this] { writeProgram(); };
    // Direction 0 steps back and 1 steps forward.
    prevButton.onClick = [this] { stepProgram (0); };
    nextButton.onClick = [this] { stepProgram (1); };
    settingsButton.onClick = [this] { if (onShowSettings) onShowSettings(); };
    helpButton.onClick = [this] { showHelpMenu(); };

    // Five zoom levels, 0 to 4, in whole steps.
    zoomSlider.setRange (0.0, 4.0, 1.0);
    zoomSlider.onValueChange = [this]
    {
        const auto level = (int) zoomSlider.getValue();

        if (onZoomChanged)
            onZoomChanged (level);

        processor.globalSettings[settingWindowSize] = level;
        processor.saveSettings();
    };
    // The change is sent asynchronously, so onValueChange runs after the window has installed
    // onZoomChanged; it also writes the level back to the settings and saves them.
    zoomSlider.setValue (processor.globalSettings[settingWindowSize], juce::sendNotificationAsync);

    // The component ID is also the key for the tooltip text.
    const auto giveHelp = [] (auto& control, const char* id)
    {
        control.setComponentID (id);
        control.setTooltip (tooltipForId (id));
    };

    giveHelp (programNameLabel, "proglabel");
    giveHelp (bankLabel, "banklabel");
    giveHelp (renameButton, "rename");
    giveHelp (writeButton, "write");
    giveHelp (fileButton, "file");
}

TopSection::~TopSection() = default;

bool TopSection::browserIsVisible()
{
    // False when the window has installed no getter or the getter returns null.
    auto* list = getProgramList ? getProgramList() : nullptr;
    return list != nullptr && list->isVisible();
}

void TopSection::message (const juce::String& title, const juce::String& text, const juce::String& okText)
{
    // Shown in the in-window dialog with no callback, so the answer is not read.
    dialog.Show (title, text, okText, "CANCEL", nullptr);
}

juce::String TopSection::getProgramNameText() const
{
    // While the editor is open, its text is not yet in the label.
    if (auto* editor = programNameLabel.getCurrentTextEditor())
        return editor->getText();

    return programNameLabel.getText();
}

void TopSection::showCurrentBankName()
{
    // Clamped before indexing bankDisplayNames; with bankFileCount 8, a currentBank of 9 shows
    // bank 7.
    const auto bank = juce::jlimit (0, bankFileCount - 1, processor.currentBank.load());
    shownBank = bank;
    bankLabel.setText (bankDisplayNames[bank], juce::dontSendNotification);
    bankLabel.setColour (juce::Label::textColourId, bankColour (bank));
    bankLabel.repaint();
}

// With a name, only the name label changes. With an empty name, the label shows the working
// program of the current slot, the number label is refreshed and the browser is told which name to
// mark. shownProgram is updated in both cases.
void TopSection::updateProgramDisplay (const juce::String& name)
{
    const auto current = processor.getCurrentProgram();

    if (name.isNotEmpty())
    {
        programNameLabel.setText (name, juce::dontSendNotification);
    }
    else
    {
        const auto working = recordText (processor.workingProgram (current).name);
        programNameLabel.setText (working, juce::dontSendNotification);
        programNumberLabel.setText (juce::String (current), juce::dontSendNotification);

        // getProgramList returns a plain Component, so the cast is needed to reach setCurrentName.
        if (auto* list = dynamic_cast<ProgramList*> (getProgramList ? getProgramList() : nullptr))
            list->setCurrentName (working);
    }

    programNameLabel.setColour (juce::Label::textColourId, juce::Colour (nameColour));
    shownProgram = current;
}

void TopSection::stepProgram (int direction)
{
    const auto current = processor.getCurrentProgram();

    // At either end of the bank nothing is selected; at program 0, stepping back stays at 0, yet
    // the display is still refreshed and the browser hidden.
    if (direction == 1 && current < bankProgramCount - 1)
        processor.selectProgram (current + 1);
    else if (direction == 0 && current > 0)
        processor.selectProgram (current - 1);

    updateProgramDisplay ({});

    if (browserIsVisible())
        getProgramList()->setVisible (false);
}

void TopSection::syncProgramName()
{
    processor.fillWorkingProgramName();
}

// If the processor cannot load the bank, the labels and the browser are left as they were. On
// success, the browser opens in select mode on the new bank's page.
void TopSection::loadBank (int index)
{
    if (! processor.loadBank (index))
        return;

    showCurrentBankName();
    syncProgramName();

    if (onShowProgramList)
        onShowProgramList (index, true);
}

void TopSection::showBankMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addSectionHeader ("LOAD BANK");

    // Only banks whose files exist are listed. Ids are the bank index plus 1, because 0 means
    // dismissal, and the answer is checked against that range before 1 is taken off.
    for (int i = 0; i < bankFileCount; ++i)
        if (juce::File (processor.dataFolder + bankFileNames[i]).existsAsFile())
            menu.addItem (i + 1, bankDisplayNames[i]);

    services.showMenu (menu, juce::PopupMenu::Options(), [safe = SafePointer<TopSection> (this)] (int result)
    {
        if (safe != nullptr && result >= 1 && result <= bankFileCount)
            safe->loadBank (result - 1);
    });
}

void TopSection::showHelpMenu()
{
    const juce::Colour itemColour (0xfff0f0f0);
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addSectionHeader ("HELP");
    menu.addColouredItem (cheatsheetItem, "Cheatsheet Keys+Mouse", itemColour);
    menu.addSeparator();
    menu.addColouredItem (supportItem, "Support", itemColour);
    menu.addColouredItem (faqItem, "F.A.Q.", itemColour);
    menu.addSeparator();
    menu.addColouredItem (aboutItem, "About", itemColour);

    services.showMenu (menu, juce::PopupMenu::Options(), [safe = SafePointer<TopSection> (this)] (int result)
    {
        if (safe == nullptr)
            return;

        if (result == cheatsheetItem && safe->onShowCheatsheet)
            safe->onShowCheatsheet();
        else if (result == supportItem)
            safe->services.openInBrowser (juce::URL (makerWebAddress + "/support"));
        else if (result == faqItem)
            safe->services.openInBrowser (juce::URL (makerWebAddress + "/faq"));
        else if (result == aboutItem && safe->onShowAbout)
            safe->onShowAbout();
    });
}

// WRITE only opens the browser in store mode on the USER page; the store itself happens later in
// storeCurrentProgram, once a slot is chosen.
void TopSection::writeProgram()
{
    // Storing writes the whole array to the USER bank file, so it must hold the USER bank.
    if (! processor.loadBank (userBankIndex))
    {
        services.showMessage (juce::MessageBoxIconType::WarningIcon, "Warning",
                              juce::String ("Could not load ") + bankFileNames[userBankIndex]
                                  + ", so nothing can be stored into it. The file was left as it is.", {});
        return;
    }

    showCurrentBankName();
    message ("Where? Woher? Donde?", "Please choose where to save.", "OK|2500");

    if (onShowProgramList)
        onShowProgramList (userBankIndex, false);
}

void TopSection::storeCurrentProgram (bool confirm)
{
    // The slot is the browser's target, or -1 when no getter is installed; processor.storeProgram
    // decides what happens with it.
    const auto slot = getProgramListTarget ? getProgramListTarget() : -1;
    // The stored name is the label's committed text, not text still in an open editor.
    const auto name = programNameLabel.getText();
    const auto result = processor.storeProgram (slot, name);

    // Any result other than saved is reported by reportBankEdit, and the bar is left unchanged.
    if (result != Zanthor_kyxAudioProcessor::EditResult::saved)
    {
        reportBankEdit (services, result, userBankIndex);
        return;
    }

    showCurrentBankName();

    if (onShowProgramList)
        onShowProgramList (userBankIndex, true);

    if (confirm)
        message ("Program stored.", "Program <<" + name + ">> Stored to location n. " + juce::String (slot), "OK|2000");
}

// A popup click on the name opens its editor unless the browser shows. Any other click on either
// label opens the browser in select mode on shownBank.
void TopSection::mouseDown (const juce::MouseEvent& e)
{
    const bool onName = e.eventComponent == &programNameLabel;

    if (! onName && e.eventComponent != &bankLabel)
        return;

    if (onName && e.mods.isPopupMenu())
    {
        if (! browserIsVisible())
            programNameLabel.showEditor();
    }
    else if (onShowProgramList)
    {
        onShowProgramList (shownBank, true);
    }
}

void TopSection::poll()
{
    // Whatever loaded another bank (a state restore, the host, another window), the label names
    // the bank whose programs are in memory.
    if (shownBank != processor.currentBank.load())
        showCurrentBankName();

    // stateRestored is cleared at the end, so each restore refreshes the bar once.
    if (! processor.stateRestored)
        return;

    showCurrentBankName();
    // The display is read again after syncProgramName, so the label shows the working program as
    // the sync left it.
    updateProgramDisplay ({});
    syncProgramName();
    updateProgramDisplay ({});
    processor.stateRestored = false;
}

void TopSection::paint (juce::Graphics& g)
{
    const juce::Colour frame (0xff999999);
    // One box spans the number and name labels, starting at the number label's x and 29 + 242 =
    // 271 wide.
    const auto nameArea = programNumberLabel.getBounds().withWidth (programNumberLabel.getWidth() + programNameLabel.getWidth()).toFloat();

    g.setColour (juce::Colour (0xaa111111));
    g.fillRoundedRectangle (nameArea, 4.0f);
    g.setColour (frame);
    g.drawRoundedRectangle (nameArea, 4.0f, 1.0f);
    // The frame spans the BANKS button and the bank label, 60 + 140 = 200 wide.
    g.drawRoundedRectangle (banksButton.getBounds().withWidth (banksButton.getWidth() + bankLabel.getWidth()).toFloat(), 4.0f, 0.5f);
    // The caption sits 12 px below the zoom slider.
    g.drawSingleLineText ("  ZOOM", zoomSlider.getX(), zoomSlider.getBottom() + 12);
}
