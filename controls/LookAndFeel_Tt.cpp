/*
 * Sizes, places and draws tooltips. Both sizing and drawing lay the text out through layoutTip
 * with the same font and wrap width, so the box that getTooltipBounds chooses fits the text that
 * drawTooltip later draws. placeTip puts that box beside the mouse, on the side away from the
 * nearer screen edges.
 */
#include <controls/LookAndFeel_Tt.h>

namespace
{
    constexpr int hintHeight = 12;
    // This height is large enough that the layout is never cut off vertically, leaving maxWidth as
    // the only limit.
    constexpr float layoutHeightLimit = 10000000.0f;
}

LookAndFeel_Tt::LookAndFeel_Tt() = default;
LookAndFeel_Tt::~LookAndFeel_Tt() = default;

juce::TextLayout LookAndFeel_Tt::layoutTip (const juce::String& text, juce::Justification justification)
{
    juce::AttributedString tip;
    tip.setJustification (justification);
    tip.setWordWrap (juce::AttributedString::byWord);
    tip.append (text, juce::Font (fontHeight, juce::Font::bold),
                findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    layout.createLayout (tip, (float) maxWidth, layoutHeightLimit);
    return layout;
}

juce::Rectangle<int> LookAndFeel_Tt::placeTip (juce::Point<float> textSize, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) const
{
    const auto t = fontHeight;

    // The margin below the text makes room for the hint line.
    const auto w = (int) (textSize.x + t);
    const auto h = (int) (textSize.y + t);

    // With the mouse in the right half, the tip ends t pixels left of the mouse; otherwise it
    // starts 2t pixels to the right. For example, with t = 18, w = 218 and the mouse at x = 1500
    // in a 0..1920 area, x = 1500 - 236 = 1264.
    const auto x = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2
                       ? (int) ((float) screenPos.x - ((float) w + t))
                       : (int) ((float) screenPos.x + 2.0f * t);

    // With the mouse in the lower half, the tip's bottom sits 6 pixels above the mouse; otherwise
    // the tip starts t/2 below it.
    const auto y = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2
                       ? screenPos.y - h - 6
                       : (int) ((float) screenPos.y + t / 2.0f);

    // If the box still overruns the area, constrainedWithin moves it back inside.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

juce::Rectangle<int> LookAndFeel_Tt::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                       juce::Rectangle<int> parentArea)
{
    const auto layout = layoutTip (tipText, juce::Justification::left);
    return placeTip ({ layout.getWidth(), layout.getHeight() }, screenPos, parentArea);
}

void LookAndFeel_Tt::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));

    g.setColour (findColour (juce::TooltipWindow::outlineColourId).withAlpha ((juce::uint8) 255));
    g.drawRect (0, 0, width, height, 1);

    // The text is centred in the top 80 percent, which leaves the bottom free for the hint strip.
    layoutTip (text, juce::Justification::centred)
        .draw (g, { 0.0f, 0.0f, (float) width, 0.8f * (float) height });

    const juce::Rectangle<int> hintStrip (0, height - hintHeight, width, hintHeight);
    g.drawRect (hintStrip.toFloat(), 1.0f);

    g.setFont (12.0f);
    g.drawText (translateHint, hintStrip, juce::Justification::centredBottom, true);
}
