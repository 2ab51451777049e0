/*
 * Checks an image-based horizontal slider through painted snapshots and direct calls to its mouse
 * handlers. A 174 × 20 slider with a 10 × 20 yellow thumb lets thumbX find the thumb's left edge
 * by scanning one row. The thumb's travel is the slider width less the thumb width. It is fixed
 * when the thumb picture is set, and a value maps to a pixel offset by truncation. Double-click
 * cases also deliver pending messages, because the value-change notification arrives
 * asynchronously.
 */
#include <controls/ImgHorizontalSlider.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    const juce::Colour thumbColour (0xffffff00);

    // The left edge of the thumb in a painted slider, or -1 when no thumb is drawn.
    int thumbX (ImgHorizontalSlider& slider)
    {
        const auto image = snapshot (slider);
        // Row 10 is the vertical middle of the 20-pixel-high slider, so any drawn thumb crosses
        // it; the first matching column from the left is the thumb's left edge.
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, 10) == thumbColour)
                return x;
        return -1;
    }

    struct SliderWithThumb
    {
        SliderWithThumb (int width = 174)
        {
            // With width 174 and a 10-wide thumb the travel is 164 pixels; a width of 10 or less
            // leaves none.
            slider.setBounds (0, 0, width, 20);
            slider.setThumbImage (makeFilled (10, 20, thumbColour));
        }

        ImgHorizontalSlider slider;
    };
}

TEST (ImgHorizontalSlider, ThumbTravelsTheWidthLessTheThumb)
{
    SliderWithThumb s;
    EXPECT_EQ (s.slider.getTravel(), 164);

    struct Case { double value; int x; };
    // Positions truncate: 0.999 × 164 = 163.84 gives 163, while 0.5 × 164 = 82 exactly.
    for (auto c : { Case { 0.0, 0 }, Case { 1.0, 164 }, Case { 0.5, 82 }, Case { 0.999, 163 } })
    {
        s.slider.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (thumbX (s.slider), c.x) << c.value;
    }
}

TEST (ImgHorizontalSlider, ThumbIsDrawnAtItsNaturalSize)
{
    SliderWithThumb s;
    s.slider.setValue (0.5, juce::dontSendNotification);
    const auto image = snapshot (s.slider);
    // Exactly 10 × 20 = 200 thumb pixels means the thumb is neither stretched nor clipped, and the
    // second check shows every other pixel stays transparent.
    EXPECT_EQ (countPixels (image, thumbColour), 10 * 20);
    EXPECT_EQ (countPixels (image, thumbColour) + countPixels (image, juce::Colour()), 174 * 20);
}

TEST (ImgHorizontalSlider, DragMovesTheThumbOneToOneAndAClickDoesNotJump)
{
    SliderWithThumb s;
    const juce::Point<float> press (150.0f, 10.0f);

    // The press at x 150 leaves the value at 0, so clicking beside the thumb does not make it jump
    // there.
    s.slider.mouseDown (mouseEvent (s.slider, press, leftButton, 1, press));
    EXPECT_DOUBLE_EQ (s.slider.getValue(), 0.0);

    // Moving 82 pixels of the 164-pixel travel gives 82 / 164 = 0.5, one pixel of mouse per pixel
    // of thumb.
    s.slider.mouseDrag (mouseEvent (s.slider, { 150.0f + 82.0f, 10.0f }, leftButton, 1, press));
    EXPECT_DOUBLE_EQ (s.slider.getValue(), 0.5);
    s.slider.mouseUp (mouseEvent (s.slider, { 232.0f, 10.0f }, leftButton, 1, press));
    EXPECT_EQ (thumbX (s.slider), 82);
}

TEST (ImgHorizontalSlider, TravelIsTakenWhenTheThumbIsSet)
{
    SliderWithThumb s;
    // Widening to 300 keeps the travel at 164 because it was computed from the 174-pixel width
    // when the thumb was set.
    s.slider.setBounds (0, 0, 300, 20);
    EXPECT_EQ (s.slider.getTravel(), 164);

    // The invalid picture leaves both the travel and the old thumb in place, so the thumb still
    // reaches x 164 at value 1.0.
    s.slider.setThumbImage ({});
    EXPECT_EQ (s.slider.getTravel(), 164) << "an invalid picture changes nothing";
    s.slider.setValue (1.0, juce::dontSendNotification);
    EXPECT_EQ (thumbX (s.slider), 164);
}

TEST (ImgHorizontalSlider, ThumbWiderThanTheSliderStaysUsable)
{
    // Widths 0 and 5 are narrower than the thumb and 10 equals it; each leaves zero travel, and a
    // press and release must keep the value at 0.3.
    for (int width : { 0, 5, 10 })
    {
        SliderWithThumb s (width);
        EXPECT_EQ (s.slider.getTravel(), 0) << width;

        s.slider.setValue (0.3, juce::dontSendNotification);
        const juce::Point<float> press (2.0f, 10.0f);
        s.slider.mouseDown (mouseEvent (s.slider, press, leftButton, 1, press));
        s.slider.mouseUp (mouseEvent (s.slider, press, leftButton, 1, press));
        EXPECT_DOUBLE_EQ (s.slider.getValue(), 0.3) << width;
    }
}

TEST (ImgHorizontalSlider, WithoutAThumbItPaintsNothingButStillDrags)
{
    ImgHorizontalSlider slider;
    slider.setBounds (0, 0, 174, 20);
    slider.setValue (0.5, juce::dontSendNotification);
    // Without a thumb picture nothing is painted, yet a 40-pixel drag to the right still raises
    // the value.
    EXPECT_TRUE (isBlank (snapshot (slider)));

    const juce::Point<float> press (50.0f, 10.0f);
    slider.mouseDown (mouseEvent (slider, press, leftButton, 1, press));
    slider.mouseDrag (mouseEvent (slider, { 90.0f, 10.0f }, leftButton, 1, press));
    slider.mouseUp (mouseEvent (slider, { 90.0f, 10.0f }, leftButton, 1, press));
    EXPECT_GT (slider.getValue(), 0.5);
}

TEST (ImgHorizontalSlider, DoubleClickReturnsAsynchronouslyWithoutDragNotifications)
{
    SliderWithThumb s;
    s.slider.setDoubleClickReturnValue (true, 64.0 / 127.0);

    int dragStarts = 0, dragEnds = 0, changes = 0;
    s.slider.onDragStart = [&] { ++dragStarts; };
    s.slider.onDragEnd = [&] { ++dragEnds; };
    s.slider.onValueChange = [&] { ++changes; };

    // The double-click sets the value at once, but onValueChange fires only once pending messages
    // are delivered, and neither drag callback fires.
    s.slider.mouseDoubleClick (mouseEvent (s.slider, { 5, 5 }, leftButton, 2));
    EXPECT_DOUBLE_EQ (s.slider.getValue(), 64.0 / 127.0);
    EXPECT_EQ (changes, 0) << "not reported synchronously";

    deliverPendingMessages();
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (dragStarts + dragEnds, 0);
}

TEST (ImgHorizontalSlider, DoubleClickDoesNothingUnlessEnabled)
{
    SliderWithThumb s;
    s.slider.setValue (0.2, juce::dontSendNotification);
    // Return is off by default, and once it is on, a disabled slider still ignores the
    // double-click.
    s.slider.mouseDoubleClick (mouseEvent (s.slider, { 5, 5 }, leftButton, 2));
    EXPECT_DOUBLE_EQ (s.slider.getValue(), 0.2) << "double-click return is off";

    s.slider.setDoubleClickReturnValue (true, 0.9);
    s.slider.setEnabled (false);
    s.slider.mouseDoubleClick (mouseEvent (s.slider, { 5, 5 }, leftButton, 2));
    EXPECT_DOUBLE_EQ (s.slider.getValue(), 0.2) << "the slider is disabled";
}

TEST (ImgHorizontalSlider, MouseEnterBringsItInFrontOfItsSiblings)
{
    juce::Component parent;
    SliderWithThumb s;
    juce::Component sibling;
    parent.addAndMakeVisible (s.slider);
    parent.addAndMakeVisible (sibling);

    // The slider was added before the sibling, so it starts at index 0; entering moves it to the
    // last index, which is drawn in front.
    s.slider.mouseEnter (mouseEvent (s.slider, { 5, 5 }, {}));
    EXPECT_EQ (parent.getIndexOfChildComponent (&s.slider), 1);
}

TEST (ImgHorizontalSlider, TextIsTheStoredSuffix)
{
    ImgHorizontalSlider slider;
    slider.setTextValueSuffix ("-6.0 dB");
    // The text ignores the value and is the stored suffix as given.
    EXPECT_EQ (slider.getTextFromValue (0.77), "-6.0 dB");
}
