#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The editor's own message box, drawn inside the plug-in window: a title, a message and one or
// two buttons. Shown with an answer callback it asks a question (right button 1, left button or
// ESC 0); without one it shows a message, which closes itself after the milliseconds given as
// "OK|2000" in the OK text. It fades in and out, can be dragged, and blocks the rest of the
// window while it shows.
//
// Every showing stands alone: a pending auto-close acts only on the showing that armed it, and a
// question still open when the next Show arrives is answered 0 first, so its asker always hears
// back exactly once. A question open when the dialog is destroyed is dropped unanswered: its
// asker goes away with the same window.
class InnerDialog : public juce::Component,
                    public juce::Button::Listener,
                    public juce::KeyListener
{
public:
    InnerDialog();
    ~InnerDialog() override;

    // Fixes the width at 600 and lays the children out for the given height.
    void setDialogHeight (int height);

    // Takes ownership of callback, which may be null (a message rather than a question).
    void Show (const juce::String& title, const juce::String& message, const juce::String& okText,
               const juce::String& cancelText, juce::ModalComponentManager::Callback* callback);

    // From a Show until the showing closes.
    bool isOpen() const noexcept    { return open; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    // "OK|2000" -> "OK" and 2000; no bar, a missing or non-numeric delay, or one below 1 -> 0.
    struct ButtonText
    {
        juce::String text;
        int autoCloseMs = 0;
    };
    static ButtonText splitOkText (const juce::String& okText);

    static constexpr int fadeMs = 150;

private:
    void close (int result);
    void answerOpenQuestion (int result);

    juce::ComponentDragger dragger;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<juce::TextButton> cancelButton;
    std::unique_ptr<juce::TextButton> okButton;
    int dialogWidth = 320, dialogHeight = 160, buttonMargin = 0;

    std::unique_ptr<juce::ModalComponentManager::Callback> openQuestion;
    // Counts showings and closes, so that a delayed auto-close can tell whether its showing is
    // still the one on screen.
    juce::uint32 showingSerial = 0;
    bool open = false;
    juce::Component::SafePointer<juce::Component> focusBefore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerDialog)
};
