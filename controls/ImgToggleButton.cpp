/*
 * Draws a toggle from a two-frame strip and flips its own state on release. mouseDown only records
 * an enabled, non-menu press. mouseUp turns that press into a toggle through setOn. paint chooses
 * the frame from the toggle state whenever no press is pending.
 */
#include <controls/ImgToggleButton.h>

ImgToggleButton::ImgToggleButton (juce::Image strip)
    : juce::ToggleButton (juce::String()),
      filmStrip (std::move (strip))
{
    if (filmStrip.isValid())
    {
        frameWidth = filmStrip.getWidth();
        // Each frame is half the strip. An invalid strip leaves frameHeight at 0, so paint draws
        // nothing.
        frameHeight = filmStrip.getHeight() / 2;
    }
}

ImgToggleButton::~ImgToggleButton() = default;

void ImgToggleButton::setOn (bool on, juce::NotificationType notification)
{
    currentFrame = on ? 1 : 0;

    // A listener may delete the switch while it is being told.
    juce::Component::SafePointer<ImgToggleButton> self (this);
    setToggleState (on, notification);

    if (self != nullptr)
        repaint();
}

void ImgToggleButton::mouseDown (const juce::MouseEvent& e)
{
    // The picture stays as it is until the release decides.
    if (! e.mods.isPopupMenu() && isEnabled())
        pressed = true;
}

void ImgToggleButton::mouseUp (const juce::MouseEvent& e)
{
    // A release without a recorded press changes nothing, for example when the press came while
    // the toggle was disabled.
    if (e.mods.isPopupMenu() || ! pressed)
        return;

    pressed = false;
    setOn (! getToggleState(), juce::sendNotification);
}

void ImgToggleButton::paint (juce::Graphics& g)
{
    if (! pressed)
        currentFrame = getToggleState() ? 1 : 0;

    if (frameHeight > 0)
        g.drawImage (filmStrip, 0, 0, frameWidth, frameHeight,
                     0, currentFrame * frameHeight, frameWidth, frameHeight);
}
