/*
 * Builds the learn window's labels and two buttons, and routes Done, Abort and ESC to the owner's
 * onDone and onAbort before fading the window out. fadeVisible is the one path for showing and
 * hiding, pairing each fade with entering or leaving the modal state. showReceivedController is
 * how the owner updates the status line while the window waits.
 */
#include "MidiLearnWindow.h"
#include <editor/dialogs/PlainEscape.h>

namespace
{
    // The same fade time as the in-window dialog's.
    constexpr int fadeMs = 150;
}

MidiLearnWindow::MidiLearnWindow (juce::String name)
    : parameterName (std::move (name))
{
    setSize (width, height);
    addKeyListener (this);
    setWantsKeyboardFocus (true);

    messageLabel = std::make_unique<juce::Label> ("l1", "Move any controller on your MIDI device.\nClose this window when you're done.");
    messageLabel->setBounds (10, 40, 400, 40);
    addAndMakeVisible (*messageLabel);

    statusLabel = std::make_unique<juce::Label> ("l2", "Waiting...");
    statusLabel->setBounds (10, 80, 400, 40);
    addAndMakeVisible (*statusLabel);

    doneButton = std::make_unique<SquareButton> ("Done");
    doneButton->setBounds (40, 120, 120, 30);
    // The owner's callback runs before the fade, while the window is still modal.
    doneButton->onClick = [this]
    {
        if (onDone)
            onDone();

        fadeVisible (this, false);
    };
    addAndMakeVisible (*doneButton);

    abortButton = std::make_unique<SquareButton> ("Abort");
    abortButton->setBounds (240, 120, 120, 30);
    // Abort and ESC share abort(), so they always behave alike.
    abortButton->onClick = [this] { abort(); };
    addAndMakeVisible (*abortButton);
}

MidiLearnWindow::~MidiLearnWindow()
{
    removeKeyListener (this);
}

void MidiLearnWindow::abort()
{
    // An empty callback is skipped, so a window with no owner just closes.
    if (onAbort)
        onAbort();

    fadeVisible (this, false);
}

void MidiLearnWindow::showReceivedController (int cc, int channel)
{
    // A channel of 0 is turned away as well as a cc of -1; the text then keeps "Waiting..." or the
    // last controller shown.
    if (cc >= 0 && channel >= 1)
        statusLabel->setText ("Received CC # " + juce::String (cc) + " on Channel " + juce::String (channel),
                              juce::dontSendNotification);
}

void MidiLearnWindow::fadeVisible (juce::Component* c, bool show)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();

    if (show)
    {
        animator.fadeIn (c, fadeMs);
        // toFront (true) also hands over the keyboard focus, so ESC reaches keyPressed.
        c->toFront (true);

        // Entering only when not already modal lets a repeated show leave the modal state alone.
        if (! c->isCurrentlyModal (false))
            c->enterModalState (true, nullptr, false);
    }
    else
    {
        animator.fadeOut (c, fadeMs);
        // Leaves the modal state with result 0, whichever button closed the window.
        c->exitModalState (0);
    }
}

void MidiLearnWindow::mouseDown (const juce::MouseEvent& e)
{
    e.eventComponent->toFront (true);
    dragger.startDraggingComponent (this, e);
}

void MidiLearnWindow::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
}

void MidiLearnWindow::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    // A translucent black body, a grey title band 30 pixels high, and a 2-pixel red border drawn
    // last so it lies over both.
    g.fillAll (juce::Colour (0xb0000000));
    g.setColour (juce::Colour (0xb0a0a0a0));
    g.fillRect (2, 2, w - 4, 30);

    g.setColour (juce::Colour (0xf0fafafa));
    g.setFont (22.0f);
    g.drawText ("MIDI LEARN " + parameterName, 4, 4, w - 4, 30, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0xffff0000));
    g.drawRect (0, 0, w, h, 2);
}

bool MidiLearnWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // ESC alone leaves learning as "Abort" does: closing the window must never leave the
    // processor learning with nothing on screen to say so.
    if (isPlainEscape (key))
        abort();

    // The key is passed on as well.
    return false;
}
