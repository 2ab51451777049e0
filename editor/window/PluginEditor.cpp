#include "PluginEditor.h"
#include "ZoomLevel.h"
#include <core/PluginProcessor.h>
#include <editor/services/DesktopPresence.h>
#include <platform/RefreshRate.h>
#include <platform/VanishedWindows.h>
#include <platform/WindowManagerAtoms.h>

Zanthor_kyxAudioProcessorEditor::Zanthor_kyxAudioProcessorEditor (Zanthor_kyxAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      juce::TopLevelWindow ("Zanthor kyx", false),
      processor (p),
      services (static_cast<juce::AudioProcessorEditor&> (*this)),
      hostHolder (static_cast<juce::AudioProcessorEditor&> (*this))
{
    // Before the first desktop window: the hidden one below, tooltips, menus, the host's own.
    ensureWindowManagerAtoms();
    tolerateVanishedWindows();

    // The title bar is chosen before the window goes on the desktop: switching it on a window
    // already there recreates the window and brings it to the front, which maps it and takes the
    // focus, so that it would show as a stray frame and an entry in the window list.
    if (desktopIsAvailable())
    {
        capRefreshRate();
        setUsingNativeTitleBar (true);
        juce::TopLevelWindow::addToDesktop();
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

    // The framework's VST2 client on Linux defers closing an editor that has a modal component
    // up (the learn window, the in-window dialog) until the plug-in is unloaded, or until the
    // host's next idle call. It then deletes the holder of this editor, whose desktop window sits
    // in the host's, and inside that same destructor restarts its own message thread before the
    // holder's window goes: the restarted thread paints whatever repaint the window still has
    // pending (taking this editor out of the holder leaves one), on the window being freed by the
    // host's thread. Taking that window off the desktop here, while the host's thread still runs
    // every event, leaves nothing to paint.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_VST)
        hostHolder.removeHoldersWindow();
}

void Zanthor_kyxAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void Zanthor_kyxAudioProcessorEditor::resized()
{
    // The content keeps its place and scale whatever size the host gives the window.
}
