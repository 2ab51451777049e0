/*
 * Checks an image toggle button built from a two-frame strip, frame 0 for off and frame 1 for on,
 * through direct mouseDown and mouseUp calls. Switch counts onClick and onStateChange calls and
 * reads one pixel to tell which frame is painted. The state flips on release rather than on press,
 * and the painted frame stays as it was while a press is held. onClick may delete the button.
 */
#include <controls/ImgToggleButton.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    struct Switch
    {
        Switch()
        {
            // The bounds match one 53 × 10 frame of the strip.
            button.setBounds (0, 0, 53, 10);
            button.onClick = [this] { ++clicks; };
            button.onStateChange = [this] { ++stateChanges; };
        }

        int frameShown()    { return snapshot (button).getPixelAt (20, 5).getRed(); }

        void press (juce::ModifierKeys mods = leftButton)    { button.mouseDown (mouseEvent (button, { 5, 5 }, mods)); }
        void release (juce::Point<float> at = { 5, 5 }, juce::ModifierKeys mods = leftButton)
        {
            button.mouseUp (mouseEvent (button, at, mods));
        }

        ImgToggleButton button { makeStrip (53, 10, 2) };
        int clicks = 0, stateChanges = 0;
    };
}

TEST (ImgToggleButton, StartsOffShowingTheTopFrame)
{
    Switch s;
    EXPECT_FALSE (s.button.getToggleState());
    EXPECT_EQ (s.frameShown(), 0);
}

TEST (ImgToggleButton, ReleaseFlipsAndNotifiesThePressDoesNot)
{
    Switch s;
    s.press();
    EXPECT_EQ (s.frameShown(), 0) << "the picture does not change on the press";
    EXPECT_EQ (s.clicks, 0);

    s.release();
    EXPECT_TRUE (s.button.getToggleState());
    EXPECT_EQ (s.frameShown(), 1);
    EXPECT_EQ (s.clicks, 1);
    EXPECT_GE (s.stateChanges, 1);

    s.press();
    // The release at (300, 300) lies outside the 53 × 10 bounds, yet it still toggles back to off
    // and counts a second click.
    s.release ({ 300, 300 });
    EXPECT_FALSE (s.button.getToggleState()) << "a release away from the button still toggles";
    EXPECT_EQ (s.clicks, 2);
}

TEST (ImgToggleButton, PictureHoldsWhileThePressIsHeldEvenIfTheStateChanges)
{
    Switch s;
    s.press();
    // The state turns on during the press without the picture changing; the release then flips it
    // back off, so frame 0 is correct again.
    s.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (s.frameShown(), 0);
    s.release();
    EXPECT_FALSE (s.button.getToggleState());
    EXPECT_EQ (s.frameShown(), 0);
}

TEST (ImgToggleButton, RightClickChangesNothing)
{
    Switch s;
    s.press (rightButton);
    s.release ({ 5, 5 }, rightButton);
    EXPECT_FALSE (s.button.getToggleState());
    EXPECT_EQ (s.frameShown(), 0);
    EXPECT_EQ (s.clicks, 0);
}

TEST (ImgToggleButton, SetOnWithoutNotificationShowsTheOnFrameSilently)
{
    Switch s;
    // dontSendNotification fires neither callback, while sendNotification fires onClick once.
    s.button.setOn (true, juce::dontSendNotification);
    EXPECT_EQ (s.button.getCurrentFrame(), 1);
    EXPECT_EQ (s.frameShown(), 1);
    EXPECT_EQ (s.clicks + s.stateChanges, 0);

    s.button.setOn (false, juce::sendNotification);
    EXPECT_EQ (s.frameShown(), 0);
    EXPECT_EQ (s.clicks, 1);
}

TEST (ImgToggleButton, FrameIsDrawnAtNaturalSizeInTheTopLeftCorner)
{
    ImgToggleButton led (makeStrip (10, 10, 2));
    led.setBounds (0, 0, 30, 30);
    // A 10 × 10 frame in a 30 × 30 button covers exactly the 100 pixels from (0, 0) to (9, 9),
    // leaving (10, 10) transparent.
    led.setOn (true, juce::dontSendNotification);

    const auto image = snapshot (led);
    EXPECT_EQ (image.getPixelAt (9, 9), frameColour (1));
    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
    EXPECT_EQ (countPixels (image, frameColour (1)), 100);
}

TEST (ImgToggleButton, DisabledSwitchIgnoresTheMouse)
{
    Switch s;
    s.button.setEnabled (false);
    s.press();
    s.release();
    EXPECT_FALSE (s.button.getToggleState());
    EXPECT_EQ (s.clicks, 0);
}

TEST (ImgToggleButton, ListenerMayDeleteTheSwitch)
{
    auto button = std::make_unique<ImgToggleButton> (makeStrip (10, 10, 2));
    // onClick resets the owning pointer inside mouseUp, so mouseUp must not use the button after
    // the callback returns.
    button->onClick = [&] { button.reset(); };
    button->mouseDown (mouseEvent (*button, { 1, 1 }, leftButton));
    button->mouseUp (mouseEvent (*button, { 1, 1 }, leftButton));
    EXPECT_EQ (button, nullptr);
}
