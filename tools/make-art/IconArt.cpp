/*
 * Paints the program browser's padlock and delete-bin icons. The padlock is designed on a
 * 480-unit-wide grid and scaled to the frame's width, so one drawing serves both states and
 * lockFrame only captures open or closed. The bin is drawn at fixed pixel positions; only its
 * outer plate follows the frame area.
 */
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
        // s converts design units to pixels from the width alone: 480 pixels wide gives 1 and 240
        // gives 0.5. Heights use the same factor, so proportions hold.
        const float s = area.getWidth() / 480.0f;
        const auto at = [&] (float x, float y, float w, float h) {
            return Rectangle<float> (area.getX() + x * s, area.getY() + y * s, w * s, h * s);
        };

        // Shackle: closed, both legs reach into the body; open, it is lifted so that a gap
        // shows under its left leg.
        const float lift = open ? 28.0f : 0.0f;
        const float centreY = 150.0f - lift;
        const auto arc = at (140.0f, centreY - 90.0f, 200.0f, 180.0f);
        juce::Path shackle;
        // When closed, the left leg starts at 215, as deep as the right leg, so both sink 15 units
        // into the body whose top is at 200. When open, the lift of 28 raises it to 140, leaving a
        // gap above the body.
        shackle.startNewSubPath (arc.getX(), area.getY() + (open ? 168.0f - lift : 215.0f) * s);
        shackle.lineTo (arc.getX(), arc.getCentreY());
        // In JUCE's angles (0 up, clockwise positive), -halfPi to +halfPi runs from the left point
        // over the top to the right point, joining the two legs.
        shackle.addCentredArc (arc.getCentreX(), arc.getCentreY(), arc.getWidth() * 0.5f, arc.getHeight() * 0.5f, 0.0f,
                               -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, false);
        shackle.lineTo (arc.getRight(), area.getY() + 215.0f * s);
        const juce::PathStrokeType stroke (42.0f * s, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // A dark stroke 56 units wide under the 42-unit metal one shows as a 7-unit outline on
        // each side.
        g.strokePath (shackle, juce::PathStrokeType (56.0f * s, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        g.setGradientFill (juce::ColourGradient (Colour (0xfff0f0f0), arc.getX(), arc.getY(), Colour (0xff777a82),
                                                 arc.getRight(), arc.getBottom(), false));
        g.strokePath (shackle, stroke);

        // The body is painted after the shackle, so it covers the ends of both legs.
        const auto body = at (80.0f, 200.0f, 320.0f, 200.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRoundedRectangle (body.expanded (8.0f * s), 40.0f * s);
        g.setGradientFill (juce::ColourGradient (C::amber, body.getX(), body.getY(), C::amberDeep, body.getX(),
                                                 body.getBottom(), false));
        g.fillRoundedRectangle (body, 36.0f * s);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        // A pale band 20 units inside the top of the body gives it a highlight.
        g.fillRoundedRectangle (body.reduced (20.0f * s).withHeight (24.0f * s), 12.0f * s);

        const auto hole = at (215.0f, 250.0f, 50.0f, 50.0f);
        g.setColour (Colour (0xff1a1206));
        g.fillEllipse (hole);
        // Keyhole: a round hole with a slot running down from it, both in the same dark colour.
        g.fillRoundedRectangle (at (228.0f, 285.0f, 24.0f, 80.0f), 8.0f * s);
    }
}

PictureSpec::FramePainter lockFrame (bool open)
{
    return [open] (juce::Graphics& g, int, juce::Rectangle<float> area) { paintLock (g, area, open); };
}

void paintBin (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    // The plate is the only part sized from the area; everything after it uses fixed coordinates.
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
    // Three ribs are cut into the can in the plate colour, each inset 8 pixels from the can's top
    // and bottom.
    for (float x : { 36.0f, 47.0f, 58.0f })
        g.fillRoundedRectangle (Rectangle<float> (x - 2.0f, can.getY() + 8.0f, 4.0f, can.getHeight() - 16.0f), 2.0f);

    const auto f = ArtKit::font (30.0f, true);
    // The caption sits in a fixed box to the right of the bin, in two lines with the second in
    // red.
    ArtKit::text (g, "DROP TO", { 92.0f, 12.0f, 186.0f, 34.0f }, C::print, f);
    ArtKit::text (g, "DELETE", { 92.0f, 46.0f, 186.0f, 34.0f }, Colour (0xffff6a55), f);
}
}
