/*
 * Checks two menu entries. One is a slider entry with a text box and − / + buttons that keeps a
 * whole-number value inside its range. The other is a help entry that paints text on a fixed 300 ×
 * 60 black area. The helpers find the slider's children by type, taking the first Label as the
 * text box and finding buttons by their text, and they throw when nothing matches.
 */
#include <controls/HelpMenuEntry.h>
#include <controls/SliderMenuEntry.h>
#include <gtest/gtest.h>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    template <typename ChildType>
    std::vector<ChildType*> childrenOf (juce::Component& parent)
    {
        // Children are collected in the parent's child order, keeping only those that cast to
        // ChildType.
        std::vector<ChildType*> found;
        for (auto* child : parent.getChildren())
            if (auto* c = dynamic_cast<ChildType*> (child))
                found.push_back (c);
        return found;
    }

    juce::Label& textBox (SliderMenuEntry& entry)    { return *childrenOf<juce::Label> (*entry.slider).at (0); }

    juce::Button& button (SliderMenuEntry& entry, const char* text)
    {
        for (auto* b : childrenOf<juce::Button> (*entry.slider))
            if (b->getButtonText() == text)
                return *b;
        throw std::runtime_error ("no button");
    }
}

TEST (SliderMenuEntry, StartValueIsLimitedToTheRangeAndShownAsAWholeNumber)
{
    struct Case { int min, max, value; const char* shown; };
    // 20 is clamped to the maximum of 16 and −5 to the minimum of 1, while −1 is already the
    // minimum of the −1 to 127 range.
    for (auto c : { Case { 0, 16, 20, "16" }, Case { -1, 127, -1, "-1" }, Case { 0, 127, 64, "64" }, Case { 1, 16, -5, "1" } })
    {
        SliderMenuEntry entry (c.min, c.max, c.value);
        EXPECT_EQ (textBox (entry).getText(), c.shown);
        EXPECT_EQ ((int) entry.slider->getValue(), juce::String (c.shown).getIntValue());
    }
}

TEST (SliderMenuEntry, ButtonsStepByOneWithinTheRange)
{
    SliderMenuEntry entry (-1, 127, -1);
    // Calling onClick directly runs the button's handler without mouse events; at −1, the minimum,
    // the decrement leaves the value where it is.
    button (entry, "-").onClick();
    EXPECT_EQ (entry.slider->getValue(), -1.0) << "the decrement stops at the minimum";

    button (entry, "+").onClick();
    button (entry, "+").onClick();
    EXPECT_EQ (entry.slider->getValue(), 1.0);
    EXPECT_EQ (textBox (entry).getText(), "1");

    // At the maximum of 16, the increment leaves the value at 16.
    SliderMenuEntry top (0, 16, 16);
    button (top, "+").onClick();
    EXPECT_EQ (top.slider->getValue(), 16.0);
}

TEST (SliderMenuEntry, TypedValuesSnapToWholeNumbersInTheRange)
{
    struct Case { const char* typed; double value; };
    // 3.7 rounds to 4 and 3.2 to 3, while 200 and −9 clamp to 127 and 0; the text box then shows
    // the whole number.
    for (auto c : { Case { "3.7", 4.0 }, Case { "3.2", 3.0 }, Case { "200", 127.0 }, Case { "-9", 0.0 } })
    {
        SliderMenuEntry entry (0, 127, 10);
        // sendNotificationSync lets the entry react before setText returns, so the checks that
        // follow see the result.
        textBox (entry).setText (c.typed, juce::sendNotificationSync);
        EXPECT_EQ (entry.slider->getValue(), c.value) << c.typed;
        EXPECT_EQ (textBox (entry).getText(), juce::String ((int) c.value)) << c.typed;
    }
}

TEST (SliderMenuEntry, FillsItsAreaAndButtonsAreFlat)
{
    SliderMenuEntry entry (0, 16, 3);
    // The entry sizes itself to 150 × 30, and the slider fills it.
    EXPECT_EQ (entry.getBounds(), juce::Rectangle<int> (0, 0, 150, 30));
    EXPECT_EQ (entry.slider->getBounds(), entry.getLocalBounds());

    auto& plus = button (entry, "+");
    const auto image = snapshot (plus);
    // Pixels one in from opposite corners of the + button share one fill colour, with no outline
    // there.
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff202020));
    EXPECT_EQ (image.getPixelAt (plus.getWidth() - 2, plus.getHeight() - 2), juce::Colour (0xff202020));
}

TEST (HelpMenuEntry, EmptyTextPaintsABlackBlock)
{
    // Even with empty text the entry is 300 × 60 and every pixel is black.
    HelpMenuEntry entry ({});
    EXPECT_EQ (entry.getWidth(), 300);
    EXPECT_EQ (entry.getHeight(), 60);
    EXPECT_EQ (countPixels (snapshot (entry), juce::Colours::black), 300 * 60);
}

TEST (HelpMenuEntry, ShortTextStandsAtTheTopCentred)
{
    HelpMenuEntry entry ("Cutoff");
    const auto image = snapshot (entry);

    int left = 300, right = -1, bottom = -1;
    // The box around all non-black pixels must end above row 20 and be centred within 3 pixels of
    // x 150.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            if (image.getPixelAt (x, y) != juce::Colour (juce::Colours::black))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                bottom = juce::jmax (bottom, y);
            }

    EXPECT_LT (bottom, 20) << "one line at the top";
    EXPECT_NEAR ((left + right) / 2.0, 150.0, 3.0);
}

TEST (HelpMenuEntry, LongTextStaysInsideItsMargins)
{
    juce::String text;
    for (int i = 0; i < 80; ++i)
        text << "The filter envelope opens the cutoff. ";

    HelpMenuEntry entry (text);
    const auto image = snapshot (entry);

    // Eighty repeats of a sentence overflow the area, yet the three outermost columns on each side
    // stay dark.
    for (int y = 0; y < 60; ++y)
        for (int x : { 0, 1, 2, 297, 298, 299 })
            EXPECT_LT (image.getPixelAt (x, y).getBrightness(), 0.1f) << x << ", " << y;
}
