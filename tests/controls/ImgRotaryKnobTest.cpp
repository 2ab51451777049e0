/*
 * Checks an image-strip rotary knob whose value in 0..1 picks frame floor(value × (frames − 1)),
 * with that frame stretched over the whole component. frameShown reads the centre pixel, so
 * stretching does not change the result. Clicker sends a mouseDown then a mouseUp at one point.
 * Knobs with few frames act as selectors: they step one frame per single left click and wrap
 * around. Drags move the value by (pixels right + pixels up) / 128.
 */
#include <controls/ImgRotaryKnob.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    // Paints the knob and returns the red byte at its centre: the synthetic frame's index.
    int frameShown (ImgRotaryKnob& knob)
    {
        return snapshot (knob).getPixelAt (knob.getWidth() / 2, knob.getHeight() / 2).getRed();
    }

    struct Clicker
    {
        ImgRotaryKnob& knob;

        void click (int clicks = 1, juce::ModifierKeys mods = leftButton)
        {
            // The press and release share one point, so no drag distance builds up between them.
            const juce::Point<float> centre (10.0f, 10.0f);
            knob.mouseDown (mouseEvent (knob, centre, mods, clicks, centre));
            knob.mouseUp (mouseEvent (knob, centre, mods, clicks, centre));
        }
    };
}

TEST (ImgRotaryKnob, ValuePicksTheFrameByTruncation)
{
    ImgRotaryKnob knob (makeStrip (20, 20, 91), 91, false);
    knob.setSize (39, 39);

    struct Case { double value; int frame; };
    // With 91 frames the index is value × 90 truncated: 0.999 gives 89.91 → 89, 0.011 gives 0.99 →
    // 0 and 0.012 gives 1.08 → 1.
    for (auto c : { Case { 0.0, 0 }, Case { 1.0, 90 }, Case { 0.5, 45 }, Case { 0.999, 89 }, Case { 0.011, 0 }, Case { 0.012, 1 } })
    {
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (frameShown (knob), c.frame) << c.value;
        // getCurrentFrame must agree with the frame that was painted.
        EXPECT_EQ (knob.getCurrentFrame(), c.frame) << c.value;
    }
}

TEST (ImgRotaryKnob, FrameIsStretchedOverTheWholeComponent)
{
    // At value 1.0 the knob shows frame 2, the last of 3. That 10 × 10 frame, stretched to 57 ×
    // 39, must fill all four corners one pixel in from the edge, and the outermost pixels need
    // only be mostly opaque.
    ImgRotaryKnob knob (makeStrip (10, 10, 3), 3, false);
    knob.setSize (57, 39);
    knob.setValue (1.0, juce::dontSendNotification);

    const auto image = snapshot (knob);
    for (auto p : { juce::Point<int> (1, 1), { 55, 37 }, { 55, 1 }, { 1, 37 } })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), frameColour (2)) << p.toString();

    for (auto p : { juce::Point<int> (0, 0), { 56, 38 } })
        EXPECT_GT (image.getPixelAt (p.x, p.y).getAlpha(), 200) << "edges are covered too: " << p.toString();
}

TEST (ImgRotaryKnob, SelectorKnobStepsOnEachSingleLeftClickAndWraps)
{
    ImgRotaryKnob knob (makeStrip (20, 20, 3), 3, false);
    knob.setSize (39, 39);

    std::vector<double> reported;
    knob.onValueChange = [&] { reported.push_back (knob.getValue()); };

    // With 3 frames a step is 1 / 2, so three clicks go 0.5, 1.0 and then wrap to 0.0, each passed
    // to onValueChange.
    Clicker { knob }.click();
    EXPECT_EQ (reported, std::vector<double> ({ 0.5 })) << "reported synchronously, during the press";
    Clicker { knob }.click();
    Clicker { knob }.click();
    EXPECT_EQ (reported, std::vector<double> ({ 0.5, 1.0, 0.0 }));
}

TEST (ImgRotaryKnob, SelectorStepsFromTheFrameLastDrawn)
{
    ImgRotaryKnob knob (makeStrip (20, 20, 5), 5, false);
    knob.setSize (39, 39);
    // 0.75 × 4 = 3, so the click steps from frame 3 to frame 4, which is value 1.0.
    knob.setValue (0.75, juce::dontSendNotification);
    EXPECT_EQ (frameShown (knob), 3);

    Clicker { knob }.click();
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
    EXPECT_EQ (frameShown (knob), 4);
}

TEST (ImgRotaryKnob, OnlySelectorsWithALeftSingleClickStep)
{
    struct Case { int frames; int clicks; juce::ModifierKeys mods; bool steps; };
    // A 6-frame strip steps while 8 and 91 frames do not; a right click, or a press with a click
    // count of 2, never steps.
    for (auto c : { Case { 6, 1, leftButton, true },
                    Case { 8, 1, leftButton, false },
                    Case { 91, 1, leftButton, false },
                    Case { 3, 1, rightButton, false },
                    Case { 3, 2, leftButton, false } })
    {
        ImgRotaryKnob knob (makeStrip (20, 20, c.frames), c.frames, false);
        knob.setSize (39, 39);
        Clicker { knob }.click (c.clicks, c.mods);
        EXPECT_EQ (knob.getValue() != 0.0, c.steps) << c.frames << " frames, " << c.clicks << " clicks";
    }
}

TEST (ImgRotaryKnob, DoubleClickStepsOnceThenReturnsToTheDefault)
{
    ImgRotaryKnob knob (makeStrip (20, 20, 3), 3, false);
    knob.setSize (39, 39);
    knob.setDoubleClickReturnValue (true, 1.0);

    std::vector<std::string> calls;
    knob.onDragStart = [&] { calls.push_back ("start"); };
    knob.onValueChange = [&] { calls.push_back ("value " + std::to_string (knob.getValue())); };
    knob.onDragEnd = [&] { calls.push_back ("end"); };

    // The single click steps 0 → 0.5, and the press with a click count of 2 leaves it there.
    Clicker { knob }.click (1);
    Clicker { knob }.click (2);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5) << "the second press of a double click does not step";

    calls.clear();
    // The return to 1.0 arrives inside a start, value, end sequence, so listeners see it as one
    // whole gesture; std::to_string prints six decimals.
    knob.mouseDoubleClick (mouseEvent (knob, { 10, 10 }, leftButton, 2));
    EXPECT_EQ (calls, std::vector<std::string> ({ "start", "value 1.000000", "end" }));
}

TEST (ImgRotaryKnob, DragAfterAStepStartsFromTheSteppedValue)
{
    ImgRotaryKnob knob (makeStrip (20, 20, 3), 3, false);
    knob.setSize (39, 39);

    const juce::Point<float> press (10.0f, 10.0f);
    // The press already steps the 3-frame knob to 0.5, and the 1-pixel drag to the right adds 1 /
    // 128 on top of that.
    knob.mouseDown (mouseEvent (knob, press, leftButton, 1, press));
    knob.mouseDrag (mouseEvent (knob, { 11.0f, 10.0f }, leftButton, 1, press));
    EXPECT_NEAR (knob.getValue(), 0.5 + 1.0 / 128.0, 1e-9);
    knob.mouseUp (mouseEvent (knob, { 11.0f, 10.0f }, leftButton, 1, press));
}

TEST (ImgRotaryKnob, DragMovesByRightPlusUpOver128)
{
    ImgRotaryKnob knob (makeStrip (20, 20, 91), 91, false);
    knob.setSize (39, 39);
    knob.setValue (0.25, juce::dontSendNotification);

    const juce::Point<float> press (10.0f, 20.0f);
    // From (10, 20) to (26, 4) is 16 right and 16 up, and 32 / 128 = 0.25 takes 0.25 to 0.5.
    knob.mouseDown (mouseEvent (knob, press, leftButton, 1, press));
    knob.mouseDrag (mouseEvent (knob, { 26.0f, 4.0f }, leftButton, 1, press));
    EXPECT_NEAR (knob.getValue(), 0.25 + 32.0 / 128.0, 1e-9);
    knob.mouseUp (mouseEvent (knob, { 26.0f, 4.0f }, leftButton, 1, press));
}

TEST (ImgRotaryKnob, DisabledKnobPaintsNothingAndIgnoresClicks)
{
    juce::Component parent;
    ImgRotaryKnob knob (makeStrip (20, 20, 3), 3, true);
    parent.addAndMakeVisible (knob);
    knob.setSize (39, 39);
    knob.setValue (0.5, juce::dontSendNotification);

    // Disabling either the knob or its parent must blank the painting and block clicks; once
    // re-enabled, 0.5 × 2 = 1 shows frame 1.
    for (auto* disabled : { static_cast<juce::Component*> (&knob), static_cast<juce::Component*> (&parent) })
    {
        disabled->setEnabled (false);
        EXPECT_TRUE (isBlank (snapshot (knob)));
        Clicker { knob }.click();
        EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
        disabled->setEnabled (true);
        EXPECT_EQ (frameShown (knob), 1) << "enabled again, it shows the frame of its value";
    }
}

TEST (ImgRotaryKnob, EmptyStripDrawsOnlyTheOverlay)
{
    // With an empty image no frame is drawn, so only the overlay flag decides whether anything
    // appears.
    ImgRotaryKnob plain ({}, 91, false);
    ImgRotaryKnob withOverlay ({}, 91, true);

    for (auto* knob : { &plain, &withOverlay })
    {
        knob->setSize (39, 39);
        knob->setValue (0.5, juce::dontSendNotification);
    }

    EXPECT_TRUE (isBlank (snapshot (plain)));
    EXPECT_FALSE (isBlank (snapshot (withOverlay)));
}

TEST (ImgRotaryKnob, OverlayIsDrawnOverTheFrame)
{
    // At value 1.0 the 10-frame knob shows frame 9; the overlay covers part of it but leaves more
    // than a quarter of the 47 × 47 pixels in that colour.
    ImgRotaryKnob knob (makeStrip (20, 20, 10), 10, true);
    knob.setSize (47, 47);
    knob.setValue (1.0, juce::dontSendNotification);

    const auto image = snapshot (knob);
    EXPECT_LT (countPixels (image, frameColour (9)), 47 * 47) << "something covers part of the frame";
    EXPECT_GT (countPixels (image, frameColour (9)), 47 * 47 / 4);
}

TEST (ImgRotaryKnob, StripsWithTooFewFramesNeverDivideByZero)
{
    // Frame counts 0, 1 and −3 leave no span between frames; the click must keep 0.7, and painting
    // must show frame 0.
    for (int frames : { 0, 1, -3 })
    {
        ImgRotaryKnob knob (makeStrip (20, 20, 1), frames, false);
        knob.setSize (39, 39);
        knob.setValue (0.7, juce::dontSendNotification);
        Clicker { knob }.click();
        EXPECT_DOUBLE_EQ (knob.getValue(), 0.7) << frames;
        EXPECT_EQ (frameShown (knob), 0) << frames;
    }
}

TEST (ImgRotaryKnob, TextIsTheStoredSuffix)
{
    ImgRotaryKnob knob ({}, 91, false);
    knob.setTextValueSuffix ("440.0 Hz");
    // Both values give the same text, so the suffix is returned whatever the value.
    EXPECT_EQ (knob.getTextFromValue (0.1), "440.0 Hz");
    EXPECT_EQ (knob.getTextFromValue (0.9), "440.0 Hz");
}
