#include "PluginEditor.h"
#include "ZoomLevel.h"
#include <core/PluginProcessor.h>
#include <editor/services/DesktopPresence.h>
#include <platform/WindowManagerAtoms.h>

Zanthor_kyxAudioProcessorEditor::Zanthor_kyxAudioProcessorEditor (Zanthor_kyxAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      juce::TopLevelWindow ("Zanthor kyx", false),
      processor (p),
      services (static_cast<juce::AudioProcessorEditor&> (*this))
{
    // Before the first desktop window: the hidden one below, tooltips, menus, the host's own.
    ensureWindowManagerAtoms();

    if (desktopIsAvailable())
    {
        juce::TopLevelWindow::addToDesktop();
        setUsingNativeTitleBar (true);
    }

    setResizable (true, false);

    mainWindow = std::make_unique<MainWindow> (processor, services);
    mainWindow->setTopLeftPosition (0, 0);

    const auto size = editorSizeAt (zoomLevels[zoomLevelIndex (processor.globalSettings[settingWindowSize])].scale);
    juce::AudioProcessorEditor::setSize (size.x, size.y);
    juce::AudioProcessorEditor::addAndMakeVisible (*mainWindow);
}

Zanthor_kyxAudioProcessorEditor::~Zanthor_kyxAudioProcessorEditor()
{
    mainWindow.reset();
}

void Zanthor_kyxAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void Zanthor_kyxAudioProcessorEditor::resized()
{
    // The content keeps its place and scale whatever size the host gives the window.
}
