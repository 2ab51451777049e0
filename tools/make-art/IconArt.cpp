#include "IconArt.h"

#include "ArtKit.h"

namespace IconArt
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;
    namespace C = ArtKit::Colours;

    void paintLock (juce::Graphics& g, Rectangle<float> area, bool open)
    {
        const float s = area.getWidth() / 480.0f;
        const auto at = [&] (float x, float y, float w, float h) {
            return Rectangle<float> (area.getX() + x * s, area.getY() + y * s, w * s, h * s);
        };

        // Shackle: closed it reaches into the body; open it is lifted and swung to the right.
        juce::Path shackle;
        const float lift = open ? 70.0f : 0.0f;
        const float shift = open ? 120.0f : 0.0f;
        const auto arc = at (130.0f + shift, 30.0f - lift + 30.0f, 220.0f, 230.0f);
        shackle.addCentredArc (arc.getCentreX(), arc.getCentreY(), arc.getWidth() * 0.5f, arc.getHeight() * 0.5f, 0.0f,
                               -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
        shackle.lineTo (arc.getRight(), area.getY() + (open ? 190.0f - lift : 210.0f) * s);
        shackle.startNewSubPath (arc.getX(), arc.getCentreY());
        shackle.lineTo (arc.getX(), area.getY() + (open ? 200.0f - lift : 210.0f) * s);
        const juce::PathStrokeType stroke (46.0f * s, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (shackle, juce::PathStrokeType (62.0f * s, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        g.setGradientFill (juce::ColourGradient (Colour (0xfff0f0f0), arc.getX(), arc.getY(), Colour (0xff777a82),
                                                 arc.getRight(), arc.getBottom(), false));
        g.strokePath (shackle, stroke);

        const auto body = at (70.0f, 190.0f, 340.0f, 220.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRoundedRectangle (body.expanded (8.0f * s), 40.0f * s);
        g.setGradientFill (juce::ColourGradient (C::amber, body.getX(), body.getY(), C::amberDeep, body.getX(),
                                                 body.getBottom(), false));
        g.fillRoundedRectangle (body, 36.0f * s);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.fillRoundedRectangle (body.reduced (20.0f * s).withHeight (24.0f * s), 12.0f * s);

        const auto hole = at (215.0f, 250.0f, 50.0f, 50.0f);
        g.setColour (Colour (0xff1a1206));
        g.fillEllipse (hole);
        g.fillRoundedRectangle (at (228.0f, 285.0f, 24.0f, 80.0f), 8.0f * s);
    }
}

PictureSpec::FramePainter lockFrame (bool open)
{
    return [open] (juce::Graphics& g, int, juce::Rectangle<float> area) { paintLock (g, area, open); };
}

void paintBin (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    const auto plate = area.reduced (2.0f);
    g.setColour (Colour (0xff3a0d0d));
    g.fillRoundedRectangle (plate, 14.0f);
    g.setColour (Colour (0xffc23a30));
    g.drawRoundedRectangle (plate.reduced (1.5f), 13.0f, 3.0f);

    // The bin: lid with handle and a ribbed can.
    const Rectangle<float> can (24.0f, 30.0f, 46.0f, 52.0f);
    const auto metal = Colour (0xffe8e4dc);
    g.setColour (metal);
    g.fillRoundedRectangle (Rectangle<float> (16.0f, 18.0f, 62.0f, 8.0f), 3.0f);
    g.fillRoundedRectangle (Rectangle<float> (38.0f, 11.0f, 18.0f, 9.0f), 3.0f);
    juce::Path body;
    body.startNewSubPath (can.getX(), can.getY());
    body.lineTo (can.getRight(), can.getY());
    body.lineTo (can.getRight() - 5.0f, can.getBottom());
    body.lineTo (can.getX() + 5.0f, can.getBottom());
    body.closeSubPath();
    g.fillPath (body);
    g.setColour (Colour (0xff3a0d0d));
    for (float x : { 36.0f, 47.0f, 58.0f })
        g.fillRoundedRectangle (Rectangle<float> (x - 2.0f, can.getY() + 8.0f, 4.0f, can.getHeight() - 16.0f), 2.0f);

    const auto f = ArtKit::font (30.0f, true);
    ArtKit::text (g, "DROP TO", { 92.0f, 12.0f, 186.0f, 34.0f }, C::print, f);
    ArtKit::text (g, "DELETE", { 92.0f, 46.0f, 186.0f, 34.0f }, Colour (0xffff6a55), f);
}
}
