#include "HostWindow.h"

HostWindow::HostWindow (std::unique_ptr<LoadedPlugin> loaded)
    : juce::DocumentWindow (loaded->getName(), juce::Colours::black, juce::DocumentWindow::closeButton),
      juce::Thread ("zanthor-host audio"),
      plugin (std::move (loaded))
{
    plugin->prepare (sampleRate, blockSize);

    editor = plugin->createEditorView();
    setUsingNativeTitleBar (true);
    setResizable (false, false);

    if (editor != nullptr)
        setContentNonOwned (editor.get(), true);
    else
        setSize (400, 100);

    setTopLeftPosition (20, 20);
    setVisible (true);
    startThread (juce::Thread::Priority::high);
}

HostWindow::~HostWindow()
{
    stopThread (2000);
    clearContentComponent();
    editor.reset();
}

void HostWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void HostWindow::run()
{
    juce::AudioBuffer<float> buffer (juce::jmax (2, plugin->getNumOutputChannels()), blockSize);
    const juce::MidiBuffer noMidi;
    const auto blockMs = 1000.0 * blockSize / sampleRate;
    auto next = juce::Time::getMillisecondCounterHiRes();

    while (! threadShouldExit())
    {
        plugin->process (buffer, noMidi);
        next += blockMs;

        const auto ahead = next - juce::Time::getMillisecondCounterHiRes();
        if (ahead > 0)
            wait (juce::jmax (1, (int) ahead));
        else
            next = juce::Time::getMillisecondCounterHiRes();   // fell behind: do not rush to catch up
    }
}
