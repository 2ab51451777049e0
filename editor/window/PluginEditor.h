#pragma once

#include "HostHolder.h"
#include "MainWindow.h"
#include <editor/services/JuceEditorServices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

class Zanthor_kyxAudioProcessor;

// The window the host opens on the processor. It holds the MainWindow at the size the
// window-size setting gives, and never scales or moves it itself.
//
// Its second base is a desktop window of its own that is never shown and holds nothing; it is
// created only where there is a display, so that a headless host can still build the editor.
class Zanthor_kyxAudioProcessorEditor : public juce::AudioProcessorEditor,
                                        public juce::TopLevelWindow
{
public:
    explicit Zanthor_kyxAudioProcessorEditor (Zanthor_kyxAudioProcessor& processor);
    ~Zanthor_kyxAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Zanthor_kyxAudioProcessor& processor;
    JuceEditorServices services;
    HostHolder hostHolder;
    std::unique_ptr<MainWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zanthor_kyxAudioProcessorEditor)
};
