/*
 * Hosts a loaded plug-in in a desktop window while a private thread calls its process once per
 * 512-sample block at 44.1 kHz pace, with the MIDI player's events when there is one. The
 * constructor prepares the plug-in and wires the tempo before it starts the thread, and the
 * destructor stops the thread first.
 */
#include "HostWindow.h"

HostWindow::HostWindow (std::unique_ptr<LoadedPlugin> loaded, std::unique_ptr<MidiFilePlayer> player, bool withEditor)
    : juce::DocumentWindow (loaded->getName(), juce::Colours::black, juce::DocumentWindow::closeButton),
      juce::Thread ("zanthor-host audio"),
      plugin (std::move (loaded)),
      midiPlayer (std::move (player))
{
    plugin->prepare (sampleRate, blockSize);

    if (midiPlayer != nullptr)
        midiPlayer->onTempo = [this] (double bpm) { plugin->setTempo (bpm); };

    if (withEditor)
        editor = plugin->createEditorView();
    setUsingNativeTitleBar (true);
    setResizable (false, false);

    // Resizing to fit the content makes the window take the editor's size. The editor stays owned
    // here, so the destructor clears the content before resetting it.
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
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    // One block is 1000 × 512 / 44100 ≈ 11.6 ms. Advancing next by that much each round keeps the
    // pace absolute, so time spent processing comes out of the wait.
    const auto blockMs = 1000.0 * blockSize / sampleRate;
    auto next = juce::Time::getMillisecondCounterHiRes();

    while (! threadShouldExit())
    {
        midi.clear();

        if (midiPlayer != nullptr)
            midiPlayer->nextBlock (midi, blockSize);

        plugin->process (buffer, midi);
        next += blockMs;

        const auto ahead = next - juce::Time::getMillisecondCounterHiRes();
        if (ahead > 0)
            wait (juce::jmax (1, (int) ahead));
        else
            next = juce::Time::getMillisecondCounterHiRes();   // fell behind: do not rush to catch up
    }
}
