/*
 * A rounded button with centred text that runs its own press and release. mouseDown marks an
 * enabled press and greys the caption. mouseUp calls onClick and then clears the press, unless the
 * callback destroyed the button.
 */
#include <controls/SquareButton.h>

SquareButton::SquareButton (const juce::String& name)
    : juce::Button (name)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SquareButton::~SquareButton() = default;

void SquareButton::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    pressed = true;
    repaint();
}

void SquareButton::mouseUp (const juce::MouseEvent&)
{
    if (! pressed)
        return;

    // onClick may close or delete the panel that holds this button.
    juce::Component::SafePointer<SquareButton> self (this);

    // onClick runs on any release that follows an enabled press.
    if (onClick != nullptr)
        onClick();

    if (self == nullptr)
        return;

    pressed = false;
    repaint();
}

void SquareButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto width = getWidth();
    const auto height = getHeight();

    g.setColour (juce::Colour (0xff505570));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f);

    // The caption is 55 percent of the height, at most 20; a 30-pixel-high button gets 16.5.
    g.setFont (g.getCurrentFont().withHeight (juce::jmin (0.55f * (float) height, 20.0f)));
    g.setColour (juce::Colour (pressed ? 0xff808080 : 0xffffffff));
    g.drawFittedText (getButtonText(), 0, 0, width, height, juce::Justification::centred, 1);
}
