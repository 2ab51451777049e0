/*
 * Checks how the rocker switch draws and how it handles the mouse. The Rocker fixture sets the
 * captions, sizes the switch to 120 by 20 and records each state that onStateChange reports. Its
 * click sends a press and a release straight to the switch at (10, 10). The drawing tests render a
 * snapshot and then read single pixels or count the pixels of one colour. The last test checks
 * that only a left click flips the state and fires the callbacks.
 */
#include <controls/RyxRockerSwitch.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    // Colour of the lit half and of the box outline. Pixels outside the drawn box are expected to
    // be fully transparent.
    const juce::Colour lit (0xffa0a0a0);

    struct Rocker
    {
        explicit Rocker (const juce::String& off = "OFF", const juce::String& on = "ON")
        {
            rocker.offCaption = off;
            rocker.onCaption = on;
            rocker.setBounds (0, 0, 120, 20);
            // The state is read inside the callback, so the click test can tell that the callback
            // runs after the flip, not before it.
            rocker.onStateChange = [this] { seen.push_back (rocker.getToggleState()); };
        }

        void click (juce::ModifierKeys mods = leftButton)
        {
            // The call goes through a juce::Component reference, which still reaches the switch's
            // override because mouseDown is virtual in juce::Component.
            static_cast<juce::Component&> (rocker).mouseDown (mouseEvent (rocker, { 10, 10 }, mods));
            rocker.mouseUp (mouseEvent (rocker, { 10, 10 }, mods));
        }

        RyxRockerSwitch rocker { "tips" };
        std::vector<bool> seen;
    };
}

TEST (RyxRockerSwitch, LitHalfFollowsTheState)
{
    Rocker r;
    struct Case { bool on; int litX; int darkX; };
    // Off, x 3 is lit and x 60 is dark; on, x 77 is lit and x 20 is dark. So the lit half is
    // columns 0–39 when off and 40–79 when on.
    for (auto c : { Case { false, 3, 60 }, Case { true, 77, 20 } })
    {
        r.rocker.setToggleState (c.on, juce::dontSendNotification);
        const auto image = snapshot (r.rocker);
        EXPECT_EQ (image.getPixelAt (c.litX, 3), lit) << c.on;
        // Row 10 is used because row 0 of the dark half still holds the outline, which the next
        // line checks.
        EXPECT_EQ (image.getPixelAt (c.darkX, 10).getAlpha(), 0) << c.on;
        EXPECT_EQ (image.getPixelAt (c.darkX, 0), lit) << "the box outline is drawn in both states";
    }
}

// The bounds are 120 wide, but the box ends at column 79 and columns 80–119 stay transparent.
TEST (RyxRockerSwitch, BoxStaysEightyPixelsWide)
{
    Rocker r;
    const auto image = snapshot (r.rocker);
    EXPECT_EQ (image.getPixelAt (79, 10), lit);
    for (int x = 80; x < 120; ++x)
        EXPECT_EQ (image.getPixelAt (x, 10).getAlpha(), 0) << x;
}

TEST (RyxRockerSwitch, CaptionOfTheStateIsDrawnInTheLitHalf)
{
    Rocker r;
    const auto black = juce::Colour (0xff000000);
    // Takes a fresh snapshot on each call, so it sees the current state. It counts the black
    // caption pixels in columns x0 to x1 over all 20 rows.
    auto inkIn = [&] (int x0, int x1)
    {
        const auto image = snapshot (r.rocker);
        return countPixels (image.getClippedImage ({ x0, 0, x1 - x0, 20 }), black);
    };

    // Off: ink appears only in columns 0–39. After the switch is turned on, ink appears only in
    // columns 40–79.
    EXPECT_GT (inkIn (0, 40), 0);
    EXPECT_EQ (inkIn (40, 120), 0);
    r.rocker.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (inkIn (0, 40), 0);
    EXPECT_GT (inkIn (40, 80), 0);
}

TEST (RyxRockerSwitch, EmptyCaptionsDrawTheBoxAndLitHalfOnly)
{
    Rocker r { {}, {} };
    const auto image = snapshot (r.rocker);
    // With both captions empty, all 40 × 20 = 800 pixels of the left half are the lit colour. No
    // caption ink breaks the fill.
    EXPECT_EQ (countPixels (image.getClippedImage ({ 0, 0, 40, 20 }), lit), 40 * 20);
}

TEST (RyxRockerSwitch, LeftClickFlipsOnceRightClickDoesNothing)
{
    Rocker r;
    int clicks = 0;
    r.rocker.onClick = [&] { ++clicks; };

    // A right click must leave the state alone and report nothing.
    r.click (rightButton);
    EXPECT_FALSE (r.rocker.getToggleState());
    EXPECT_TRUE (r.seen.empty());

    r.click();
    EXPECT_TRUE (r.rocker.getToggleState());
    // The recorded value is true, so onStateChange ran after the state had flipped.
    EXPECT_EQ (r.seen, std::vector<bool> ({ true })) << "onStateChange sees the new state";
    EXPECT_EQ (clicks, 1);

    r.click();
    EXPECT_FALSE (r.rocker.getToggleState());
    EXPECT_EQ (clicks, 2);
}
