#pragma once

#include <core/PluginProcessor.h>
#include <editor/dialogs/InnerDialog.h>
#include <editor/services/EditorServices.h>
#include <functional>

// The program bar along the bottom of the window: the bank last chosen, the current program's index
// and name, and the commands on whole programs and banks (FILE, BANKS, RENAME, WRITE, "<", ">"),
// besides SETTINGS, HELP and the zoom control. The window reaches the browser and its other
// overlays through the callables it installs right after construction.
class TopSection : public juce::Component
{
public:
    TopSection (int width, int height, Zanthor_kyxAudioProcessor& processor, InnerDialog& dialog,
                EditorServices& services);
    ~TopSection() override;

    // Every pollMs while the window shows (the window's clock runs it): the bank label follows
    // the bank in memory, and a state restore refreshes the bar.
    void poll();
    static constexpr int pollMs = 200;

    std::function<void()> onShowSettings;
    std::function<void (int page, bool selectMode)> onShowProgramList;
    std::function<void()> onShowAbout;
    std::function<int()> getProgramListTarget;
    std::function<void (int level)> onZoomChanged;
    std::function<juce::Component*()> getProgramList;
    std::function<void()> onShowCheatsheet;

    // Shows `name`, or with an empty name the current slot's working program and its index.
    void updateProgramDisplay (const juce::String& name);

    // Stores the current sound into the USER slot the browser chose; `confirm` asks for the
    // "Program stored." message.
    void storeCurrentProgram (bool confirm);

    // The name label's text, or the text being typed while its editor is open.
    juce::String getProgramNameText() const;

    void stepProgram (int direction);
    void syncProgramName();
    void loadBank (int index);
    void showBankMenu();
    void showHelpMenu();

    // Sets the bank label, and the page that the labels open, to the bank in memory.
    void showCurrentBankName();

    // The FILE menu and its commands: export, import (program files and .fxp), overwrite.
    void OpenProgrammerMenu();
    void overwriteBank();

    // "Done" after a bank file was written whole.
    void reportBankWritten();

    int getShownProgram() const  { return shownProgram; }
    int getShownBank() const     { return shownBank; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Public so that tests can press them as a user would.
    juce::TextButton prevButton { "<" }, nextButton { ">" }, renameButton { "RENAME" }, writeButton { "WRITE" },
                     fileButton { "FILE" }, banksButton { "BANKS" }, settingsButton { "SETTINGS" }, helpButton { "HELP" };
    juce::Slider zoomSlider;
    juce::Label programNumberLabel, programNameLabel, bankLabel;

private:
    void writeProgram();
    void exportProgram();
    void importProgram();
    void askOverwrite();
    void importChosenFile (const juce::File& chosen);
    void applyImported (const ProgramRecord& record, const juce::String& message, const juce::String& okText);
    bool browserIsVisible();
    void message (const juce::String& title, const juce::String& text, const juce::String& okText);

    InnerDialog& dialog;
    EditorServices& services;
    juce::File programFileFolder;
    int shownProgram = 0;
    Zanthor_kyxAudioProcessor& processor;
    juce::LookAndFeel_V4 menuLookAndFeel;
    int shownBank = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopSection)
};
