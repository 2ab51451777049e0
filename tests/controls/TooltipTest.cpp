/*
 * Tests the tooltip window's rules for when a tip is offered, and the Tt look-and-feel's
 * placement, sizing and drawing of tips. getTipFor returns the control's tip only while the window
 * is enabled, the probe reports our window in front, no mouse button is held and no modal
 * component is up. FakeForeground and HeldMouseButton let each of these conditions be switched.
 * The look-and-feel cases trace placeTip's arithmetic and check that bounds add 18 pixels to the
 * laid-out text. They also check that long text wraps at 600 pixels and where drawTooltip paints
 * the panel, outline, text and hint strip.
 */
#include <controls/LookAndFeel_Tt.h>
#include <controls/myToolTipWindow.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    struct FakeForeground : public ForegroundWindowProbe
    {
        // Reads ours on each call, so a test can flip the foreground answer between getTipFor
        // calls.
        bool isForegroundWindowOurs() const override    { return ours; }
        bool ours = true;
    };

    struct Control : public juce::Component, public juce::SettableTooltipClient
    {
        Control()    { setTooltip ("Cutoff frequency"); }
    };

    struct HeldMouseButton
    {
        // Marks the left button as held in the process-wide modifier state. The destructor
        // restores the state saved when the object was made, so later tests see it unchanged.
        HeldMouseButton()     { juce::ModifierKeys::currentModifiers = saved.withFlags (juce::ModifierKeys::leftButtonModifier); }
        ~HeldMouseButton()    { juce::ModifierKeys::currentModifiers = saved; }
        const juce::ModifierKeys saved = juce::ModifierKeys::currentModifiers;
    };

    // Fixed colours let the drawing test compare exact pixels. The outline colour has partial
    // alpha here, yet the test expects it painted fully opaque.
    struct ColouredLookAndFeel : public LookAndFeel_Tt
    {
        ColouredLookAndFeel()
        {
            setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xffe2dd20));
            setColour (juce::TooltipWindow::textColourId, juce::Colour (0xff101010));
            setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0x802d0f02));
        }
    };
}

TEST (myToolTipWindow, ShowsTheTipOnlyWhenEveryConditionHolds)
{
    FakeForeground foreground;
    myToolTipWindow window (foreground);
    Control control;

    EXPECT_EQ (window.getTipFor (control), "Cutoff frequency");

    window.enabled = false;
    EXPECT_EQ (window.getTipFor (control), "");
    window.enabled = true;
    EXPECT_EQ (window.getTipFor (control), "Cutoff frequency") << "back on without rebuilding anything";

    foreground.ours = false;
    EXPECT_EQ (window.getTipFor (control), "") << "another application is in front";
    foreground.ours = true;

    {
        // For as long as held lives, no tip is given. The line after the block shows that the tip
        // comes back once it is destroyed.
        HeldMouseButton held;
        EXPECT_EQ (window.getTipFor (control), "");
    }
    EXPECT_EQ (window.getTipFor (control), "Cutoff frequency");
}

TEST (myToolTipWindow, NoTipForPlainComponentsOrBehindAModalOne)
{
    FakeForeground foreground;
    myToolTipWindow window (foreground);

    juce::Component plain;
    EXPECT_EQ (window.getTipFor (plain), "");

    Control control;
    juce::Component dialog;
    // A modal component other than the control suppresses the tip. Leaving modal state brings the
    // tip back.
    dialog.enterModalState (false);
    EXPECT_EQ (window.getTipFor (control), "");
    dialog.exitModalState (0);
    EXPECT_EQ (window.getTipFor (control), "Cutoff frequency");
}

TEST (LookAndFeel_Tt, TipIsPlacedBesideTheMouseAwayFromTheNearerEdges)
{
    LookAndFeel_Tt lf;
    const juce::Rectangle<int> screen (0, 0, 1000, 800);

    struct Case { juce::Point<float> text; juce::Point<int> mouse; juce::Rectangle<int> area; juce::Rectangle<int> tip; };
    // Each size is the text plus 18, truncated, so 200.7 × 44.9 still gives 218 × 62. At or before
    // the area's centre the tip goes at mouse + (36, 9); past it, at mouse − (236, 68). So (501,
    // 401) gives (265, 333). A tip crossing an edge is pushed back inside: (140, 90) in 300 × 200
    // gives x = 300 − 218 = 82. A tip larger than the area becomes the area itself.
    for (auto c : { Case { { 200, 44 }, { 100, 100 }, screen, { 136, 109, 218, 62 } },
                    Case { { 200, 44 }, { 900, 700 }, screen, { 664, 632, 218, 62 } },
                    Case { { 200, 44 }, { 500, 400 }, screen, { 536, 409, 218, 62 } },
                    Case { { 200, 44 }, { 501, 401 }, screen, { 265, 333, 218, 62 } },
                    Case { { 200.7f, 44.9f }, { 100, 100 }, screen, { 136, 109, 218, 62 } },
                    Case { { 200, 44 }, { 1100, 900 }, { 100, 100, 1000, 800 }, { 864, 832, 218, 62 } },
                    Case { { 200, 44 }, { 140, 90 }, { 0, 0, 300, 200 }, { 82, 99, 218, 62 } },
                    Case { { 200, 44 }, { 10, 10 }, { 0, 0, 100, 50 }, { 0, 0, 100, 50 } } })
        EXPECT_EQ (lf.placeTip (c.text, c.mouse, c.area), c.tip) << c.mouse.toString() << " in " << c.area.toString();
}

TEST (LookAndFeel_Tt, BoundsAddTheFontHeightToTheLaidOutText)
{
    LookAndFeel_Tt lf;
    const juce::String tip ("Resonance");
    const auto layout = lf.layoutTip (tip, juce::Justification::left);
    const auto bounds = lf.getTooltipBounds (tip, { 100, 100 }, { 0, 0, 1000, 800 });

    // Both sides are the layout size plus 18, truncated to int. The position matches the placeTip
    // case for the mouse at (100, 100).
    EXPECT_EQ (bounds.getWidth(), (int) (layout.getWidth() + 18.0f));
    EXPECT_EQ (bounds.getHeight(), (int) (layout.getHeight() + 18.0f));
    EXPECT_EQ (bounds.getPosition(), juce::Point<int> (136, 109));
}

TEST (LookAndFeel_Tt, LongTipsWrapAtSixHundredPixels)
{
    LookAndFeel_Tt lf;
    juce::String tip;
    for (int i = 0; i < 30; ++i)
        tip << "wrapping words ";

    // Thirty copies of the phrase are far wider than 600, so the tip has to wrap.
    const auto oneLine = lf.getTooltipBounds ("wrapping words", { 10, 10 }, { 0, 0, 4000, 4000 });
    const auto wrapped = lf.getTooltipBounds (tip, { 10, 10 }, { 0, 0, 4000, 4000 });
    // The width stays within 600 plus the 18 of padding, but above 500, so the lines are filled.
    // The height covers at least two text lines: subtracting 18 counts the padding only once.
    EXPECT_LE (wrapped.getWidth(), 600 + 18);
    EXPECT_GT (wrapped.getWidth(), 500);
    EXPECT_GE (wrapped.getHeight(), 2 * oneLine.getHeight() - 18);
}

TEST (LookAndFeel_Tt, DrawsPanelOutlineTextAndHintStrip)
{
    ColouredLookAndFeel lf;
    const int w = 300, h = 120;
    // Starts as a cleared ARGB image. The Graphics object is scoped so that drawing ends before
    // any pixel is read.
    juce::Image image (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (image);
        lf.drawTooltip (g, "Cutoff", w, h);
    }

    const juce::Colour panel (0xffe2dd20), outline (0xff2d0f02), text (0xff101010);
    EXPECT_EQ (image.getPixelAt (5, 5), panel);
    EXPECT_EQ (image.getPixelAt (0, 50), outline) << "the outline is drawn opaque";
    EXPECT_EQ (image.getPixelAt (w - 1, 50), outline);
    // Row h − 12 (108 here) is the outline that opens the hint strip, and row h − 1 closes it.
    EXPECT_EQ (image.getPixelAt (5, h - 12), outline) << "top edge of the hint strip";
    EXPECT_EQ (image.getPixelAt (5, h - 1), outline);

    EXPECT_GT (countPixels (image.getClippedImage ({ 1, 1, w - 2, (int) (0.8f * h) }), text), 0);
    // With h = 120, text pixels must appear in rows 1–95 and must not appear in the 11 rows from
    // 96 to 106, just above the hint strip.
    EXPECT_EQ (countPixels (image.getClippedImage ({ 1, (int) (0.8f * h), w - 2, h - (int) (0.8f * h) - 13 }), text), 0)
        << "the tip text stays in the top four fifths";
    // The hint strip's text is drawn in the outline colour, inside rows 109–118 and 20 pixels in
    // from each side.
    EXPECT_GT (countPixels (image.getClippedImage ({ 20, h - 11, w - 40, 10 }), outline), 0) << "the hint text";
}
