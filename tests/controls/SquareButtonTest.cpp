/*
 * Tests the square push button. It checks the caption colour at rest and while held, when onClick
 * fires, that mouse clicks skip Button listeners, how the caption scales with height, and that
 * onClick may delete the button. The Button fixture is 120 wide and counts onClick calls. It sends
 * mouseDown and mouseUp directly, at (5, 5) unless told otherwise.
 */
#include <controls/SquareButton.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    // Caption colours: white at rest, grey while the button is held.
    const juce::Colour white (0xffffffff), grey (0xff808080);

    // Height in rows of the caption's ink.
    int inkHeight (const juce::Image& image)
    {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                {
                    // top keeps the first row with a bright pixel, and bottom moves on to each
                    // later one.
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        // Inclusive count: bright pixels in rows 6 to 19 give 14. An image with no pixel brighter
        // than 0.6 gives 0.
        return top < 0 ? 0 : bottom - top + 1;
    }

    struct Button
    {
        explicit Button (int height = 25)
        {
            button.setBounds (0, 0, 120, height);
            button.onClick = [this] { ++clicks; };
        }

        void press (juce::ModifierKeys mods = leftButton)    { button.mouseDown (mouseEvent (button, { 5, 5 }, mods)); }
        void release (juce::Point<float> at = { 5, 5 }, juce::ModifierKeys mods = leftButton)
        {
            button.mouseUp (mouseEvent (button, at, mods));
        }

        SquareButton button { "LOAD" };
        int clicks = 0;
    };
}

TEST (SquareButton, CaptionIsWhiteAndGreyWhileHeld)
{
    Button b;
    EXPECT_GT (countPixels (snapshot (b.button), white), 0);
    EXPECT_EQ (countPixels (snapshot (b.button), grey), 0);

    // While held, the caption turns grey and no click has fired yet. The click comes only on
    // release.
    b.press();
    EXPECT_EQ (countPixels (snapshot (b.button), white), 0);
    EXPECT_GT (countPixels (snapshot (b.button), grey), 0);
    EXPECT_EQ (b.clicks, 0);

    b.release();
    EXPECT_EQ (b.clicks, 1);
    EXPECT_GT (countPixels (snapshot (b.button), white), 0);
}

TEST (SquareButton, EveryReleaseOfAPressClicksOnce)
{
    struct Case { juce::ModifierKeys mods; juce::Point<float> releaseAt; };
    // A left release far outside the bounds still clicks once, and so does a right-button press
    // and release. Where the release lands and which button was used do not matter here.
    for (auto c : { Case { leftButton, { 5, 5 } }, Case { leftButton, { 500, -40 } }, Case { rightButton, { 5, 5 } } })
    {
        Button b;
        b.press (c.mods);
        b.release (c.releaseAt, c.mods);
        EXPECT_EQ (b.clicks, 1) << c.releaseAt.toString();
    }
}

TEST (SquareButton, MouseClicksSkipTheButtonListeners)
{
    struct Listener : public juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override    { ++clicked; }
        int clicked = 0;
    };

    Button b;
    Listener listener;
    b.button.addListener (&listener);
    b.press();
    b.release();
    // The mouse path calls onClick only. buttonClicked of a registered listener never runs.
    EXPECT_EQ (listener.clicked, 0);
    EXPECT_EQ (b.clicks, 1);
    // Detached before listener is destroyed. listener is declared after b, so it goes out of scope
    // first.
    b.button.removeListener (&listener);
}

TEST (SquareButton, WithoutOnClickOnlyTheColourChanges)
{
    SquareButton button ("Done");
    button.setBounds (0, 0, 80, 25);
    button.mouseDown (mouseEvent (button, { 5, 5 }, leftButton));
    // With no onClick set, a press and release only switch the held-down state on and then off
    // again.
    EXPECT_TRUE (button.isHeldDown());
    button.mouseUp (mouseEvent (button, { 5, 5 }, leftButton));
    EXPECT_FALSE (button.isHeldDown());
}

TEST (SquareButton, CaptionHeightFollowsTheButtonUpToALimit)
{
    // 0.55 of the height: 13.75 at 25 pixels, 20 from about 36 pixels up.
    Button small (25), limit (40), tall (100);
    const auto smallInk = inkHeight (snapshot (small.button));
    const auto limitInk = inkHeight (snapshot (limit.button));
    // At 40 and 100 pixels the caption has reached its limit, so both ink heights must match.
    EXPECT_EQ (inkHeight (snapshot (tall.button)), limitInk);
    // The expected ratio is 13.75 / 20 ≈ 0.69. The 0.12 margin allows for ink rows being whole
    // pixels and glyphs not filling the font height exactly.
    EXPECT_NEAR ((double) smallInk / limitInk, 13.75 / 20.0, 0.12);
}

TEST (SquareButton, OnClickMayDeleteTheButton)
{
    auto button = std::make_unique<SquareButton> ("Abort");
    // Resetting the unique_ptr destroys the button inside its own mouseUp. mouseUp must not touch
    // the object after onClick returns.
    button->onClick = [&] { button.reset(); };
    button->mouseDown (mouseEvent (*button, { 1, 1 }, leftButton));
    button->mouseUp (mouseEvent (*button, { 1, 1 }, leftButton));
    EXPECT_EQ (button, nullptr);
}
