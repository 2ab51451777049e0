#include "MainWindow.h"
#include "ZoomLevel.h"
#include <core/PluginProcessor.h>
#include <layout/PanelLayout.h>
#include <platform/QueuedXEvents.h>

MainWindow::MainWindow (Zanthor_kyxAudioProcessor& p, EditorServices& editorServices)
    : processor (p),
      services (editorServices),
      contextCall (editorServices)
{
    setSize (PanelLayout::windowWidth, PanelLayout::windowHeight);

    contextMenu = std::make_unique<CContextMenu> (&processor, services);
    contextMenu->setSize (getWidth(), getHeight());
    addChildComponent (*contextMenu);

    tooltipWindow.enabled = processor.globalSettings[settingShowTooltips] > 0;
    tooltipLookAndFeel.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xffe2dd20));
    tooltipLookAndFeel.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xff101010));
    tooltipLookAndFeel.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xff2d0f02));
    tooltipWindow.setLookAndFeel (&tooltipLookAndFeel);

    mainSection = std::make_unique<MainSection> (processor, contextMenu.get());
    mainSection->setBounds (getLocalBounds());
    addAndMakeVisible (*mainSection);
    mainSection->onShowAbout = [this] { aboutScreen.Show(); };
    mainSection->addMouseListener (&contextCall, true);

    addChildComponent (dialog);
    dialog.setDialogHeight (210);

    topSection = std::make_unique<TopSection> (getWidth(), 48, processor, dialog, services);
    topSection->setBounds (0, 704, getWidth(), 48);
    addAndMakeVisible (*topSection);

    addChildComponent (cheatsheet);
    topSection->addMouseListener (&contextCall, true);

    settingsPanel = std::make_unique<SettingsPanel> (processor, services);
    settingsPanel->setTopLeftPosition (0, 0);
    addChildComponent (*settingsPanel);
    settingsPanel->onSettingChanged = [this] (int index, int value) { applyGlobalSetting (index, value); };

    programList = std::make_unique<ProgramList> (processor, dialog, services);
    addChildComponent (*programList);
    programList->setCurrentName (topSection->getProgramNameText());
    wirePrograms();

    aboutScreen.setBounds (getLocalBounds());
    addChildComponent (aboutScreen);

    for (int index = 0; index < numGlobalSettings; ++index)
        applyGlobalSetting (index, processor.globalSettings[index]);

    // Those raised while no window was open (a bank that failed to load), then those to come.
    for (auto& warning : processor.takePendingWarnings())
        warnings.push_back (std::move (warning));

    processor.setWarningDisplay ([this] (const CoreWarning& warning)
    {
        warnings.push_back (warning);
        showNextWarning();
    });

    showNextWarning();

    polls.add (pollMs, [this] { poll(); });
    polls.add (MainSection::pollMs, [this] { mainSection->poll(); });
    polls.add (TopSection::pollMs, [this] { topSection->poll(); });
    polls.add (KeyboardCustom::pollMs, [this] { mainSection->pollKeyboard(); });

    // Every tick: X events that a round trip of the framework's left in Xlib's queue (the Expose
    // for what a closed menu covered, above all) are handed out now, not at the next event.
    polls.add (1, [this] { deliverQueuedXEvents (*this); });

    // Only the surface's own mouse events wake the tip's look at the mouse.
    tooltipWindow.watch (*this);
}

MainWindow::~MainWindow()
{
    processor.setWarningDisplay ({});
    // The look-and-feel goes before the window that uses it.
    tooltipWindow.setLookAndFeel (nullptr);
}

void MainWindow::applyGlobalSetting (int index, int value)
{
    if (index < 0 || index >= numGlobalSettings)
        return;

    // A window size outside the table is stored as the default size, the one it is shown at.
    if (index == settingWindowSize)
        value = zoomLevelIndex (value);

    processor.settingChanged (index, value);

    if (index == settingShowTooltips)
        tooltipWindow.enabled = value > 0;
    else if (index == settingWindowSize)
        zoomTo (value);
}

void MainWindow::zoomTo (int level)
{
    const auto scale = zoomLevels[zoomLevelIndex (level)].scale;
    setTransform (juce::AffineTransform::scale (scale));

    if (auto* editor = getParentComponent())
    {
        const auto size = editorSizeAt (scale);
        editor->setSize (size.x, size.y);
    }
}

void MainWindow::showNextWarning()
{
    // Never over a question or message of the sections: the poll tries again.
    if (warnings.empty() || dialog.isOpen())
        return;

    const auto warning = warnings.front();
    warnings.pop_front();
    dialog.Show (warning.title, warning.text, "OK", "CANCEL", nullptr);
}

void MainWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void MainWindow::resized()
{
    const auto w = juce::roundToInt (0.55 * getWidth());
    cheatsheet.setBounds (0, 0, w, juce::roundToInt (w * cheatsheet.aspectRatio));
}

void MainWindow::poll()
{
    // Host and MIDI program changes reach the program bar here.
    if (topSection->getShownProgram() != processor.getCurrentProgram())
        topSection->updateProgramDisplay ({});

    // The controls take the values without notifying anyone, so nothing is written back.
    for (int i = 0; i < numParameters; ++i)
    {
        const auto value = processor.params[i]->getValue();

        if (controlsShown && value == shownValues[(size_t) i])
            continue;

        shownValues[(size_t) i] = value;
        mainSection->updateControlAt (i, value);
    }

    controlsShown = true;

    contextMenu->showLearnedController();
    showNextWarning();
}
