#pragma once

#include <controls/SquareButton.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// The small window shown while a parameter learns its MIDI controller: it reports the last
// controller received until the user presses "Done" or "Abort" (ESC counts as "Abort"). Modal
// inside the editor while shown, dragged by its surface.
class MidiLearnWindow : public juce::Component,
                        public juce::KeyListener
{
public:
    explicit MidiLearnWindow (juce::String parameterName);
    ~MidiLearnWindow() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    // Shows a controller the processor learned; an unassigned one (no number or no channel)
    // leaves the text as it is.
    void showReceivedController (int cc, int channel);

    juce::String getStatusText() const   { return statusLabel->getText(); }

    // Fades a component in (bringing it to the front, modal, with the keyboard focus) or out.
    static void fadeVisible (juce::Component* c, bool show);

    std::function<void()> onDone;
    std::function<void()> onAbort;

    static constexpr int width = 400, height = 160;

private:
    void abort();

    std::unique_ptr<SquareButton> doneButton, abortButton;
    std::unique_ptr<juce::Label> messageLabel, statusLabel;
    juce::ComponentDragger dragger;
    juce::String parameterName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnWindow)
};
