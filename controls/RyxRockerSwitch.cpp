/*
 * Draws an on/off rocker as a grey-framed box with one lit half showing the current caption. It
 * flips its state on each release that is not a popup-menu click.
 */
#include <controls/RyxRockerSwitch.h>

RyxRockerSwitch::RyxRockerSwitch (const juce::String& buttonText)
    : juce::ToggleButton (buttonText)
{
}

RyxRockerSwitch::~RyxRockerSwitch() = default;

void RyxRockerSwitch::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() || ! isEnabled())
        return;

    setToggleState (! getToggleState(), juce::sendNotification);
}

void RyxRockerSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const auto height = getHeight();
    const auto halfWidth = boxWidth / 2;
    const juce::Colour grey (0xffa0a0a0);

    // The caption is 75 percent of the height, capped at 15; a 16-pixel-high switch gets 12.
    g.setFont (g.getCurrentFont().withHeight (juce::jmin (0.75f * (float) height, 15.0f)));

    g.setColour (grey);
    g.drawRect (0, 0, boxWidth, height, 1);

    const bool on = getToggleState();
    // Off lights the left half from x = 0, and on lights the right half from x = 40; each half is
    // 40 pixels wide.
    const juce::Rectangle<int> litHalf (on ? halfWidth : 0, 0, halfWidth, height);
    g.fillRect (litHalf);

    g.setColour (juce::Colours::black);
    g.drawText (on ? onCaption : offCaption, litHalf, juce::Justification::centred, true);
}
