#pragma once

#include <controls/LookAndFeel_Tt.h>
#include <controls/myToolTipWindow.h>
#include <editor/about/RyxAboutScreen.h>
#include <editor/dialogs/InnerDialog.h>
#include <editor/help/Cheatsheet.h>
#include <editor/midi/CContextMenu.h>
#include <editor/panel/MainSection.h>
#include <editor/programs/ProgramList.h>
#include <editor/programs/TopSection.h>
#include <editor/services/EditorServices.h>
#include <editor/settings/SettingsPanel.h>
#include <editor/translation/CContextCall.h>
#include <editor/window/PollClock.h>
#include <core/CoreWarnings.h>
#include <array>
#include <deque>
#include <memory>

class Zanthor_kyxAudioProcessor;

// The editor's one content component: the fixed 1065 x 752 surface, drawn scaled by the
// window-size setting. It builds every section and overlay, wires them to each other and to the
// processor, applies the settings that concern the window (tooltips, window size) and follows the
// processor every 50 ms, the sections' and the keyboard's polls on the same clock.
class MainWindow : public juce::Component
{
public:
    MainWindow (Zanthor_kyxAudioProcessor& processor, EditorServices& services);
    ~MainWindow() override;

    // Setting index 0 (tooltips), 1 (window size) or 2 (MIDI channel); any other index does
    // nothing at all. A window size outside the zoom table is taken as the default size.
    void applyGlobalSetting (int index, int value);

    void paint (juce::Graphics& g) override;
    void resized() override;
    // Every pollMs while the window shows: host and MIDI program changes, parameter values, the
    // controller the learn window waits for, the next warning.
    void poll();

    // The program actions behind the browser: select program n (reloading it when it is the
    // current one), swap two USER programs, paste the copied program into the browser's target.
    void selectProgram (int n);
    void swapPrograms (int a, int b);
    void pasteClipboardToSlot();

    static constexpr int pollMs = 50;

private:
    // Installs the callables of the program bar and the browser.
    void wirePrograms();

    // Scales the surface and, inside the editor, resizes the editor to match. A level outside the
    // table gets the default size.
    void zoomTo (int level);
    // The oldest warning not yet shown, in the dialog, once the dialog is free.
    void showNextWarning();

    // Members in the order of construction; each section's place in the stacking order is kept
    // by where the constructor adds it.
    myToolTipWindow tooltipWindow;
    LookAndFeel_Tt tooltipLookAndFeel;
    Cheatsheet cheatsheet;
    Zanthor_kyxAudioProcessor& processor;
    EditorServices& services;
    std::unique_ptr<TopSection> topSection;
    std::unique_ptr<MainSection> mainSection;
    std::unique_ptr<SettingsPanel> settingsPanel;
    std::unique_ptr<ProgramList> programList;
    InnerDialog dialog;
    RyxAboutScreen aboutScreen;
    std::unique_ptr<CContextMenu> contextMenu;
    CContextCall contextCall;
    std::deque<CoreWarning> warnings;
    // The parameter values the controls were last given. A poll hands on only those that moved:
    // one that finds nothing changed touches no control, and an edit whose notification is still
    // on its way (a zero LED's, a slider's double-click) is not put back to the old value.
    std::array<float, numParameters> shownValues {};
    bool controlsShown = false;
    // Last: it goes first, before anything its polls reach.
    PollClock polls { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
