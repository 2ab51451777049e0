/*
 * Paints single frames of the two-state switch, LED and slider-thumb pictures, each into exactly
 * the area it is given. The lever, slide switch and LED treat frame 1 as on and any other frame as
 * off; the thumb ignores its frame. Each picture is built up in layers, dark shadow or body first
 * and highlights last, so the order of the fills decides what shows.
 */
#include "SwitchArt.h"

#include "ArtKit.h"

namespace SwitchArt
{
using juce::Colour;
using juce::Rectangle;

void leverFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    const bool on = frame == 1;
    const auto plate = area.reduced (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // A shadow one pixel below the plate shows under its bottom edge.
    g.fillRoundedRectangle (plate.translated (0.0f, 1.0f), 3.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff6a6d74), 0.0f, plate.getY(), Colour (0xff2a2b2f), 0.0f,
                                             plate.getBottom(), false));
    g.fillRoundedRectangle (plate, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRoundedRectangle (plate, 3.0f, 1.0f);

    const auto c = area.getCentre();
    // A 14-pixel bushing nut sits at the centre, with a dark 7-pixel hole (reduced by 3.5 on each
    // side).
    const auto nut = Rectangle<float> (14.0f, 14.0f).withCentre (c);
    g.setGradientFill (juce::ColourGradient (Colour (0xffd8d8d8), nut.getX(), nut.getY(), Colour (0xff505256),
                                             nut.getRight(), nut.getBottom(), false));
    g.fillEllipse (nut);
    g.setColour (Colour (0xff121214));
    g.fillEllipse (nut.reduced (3.5f));

    // The bat: a tapered lever from the bushing to a rounded tip, up when on.
    const float dir = on ? -1.0f : 1.0f;
    // In the 22 x 46 area the centre is at y 23, so the tip sits at y 7 when on and y 39 when off.
    // This keeps the 8-pixel ball inside the plate.
    const juce::Point<float> tip (c.x, c.y + dir * 16.0f);
    juce::Path lever;
    // The bat widens from 4 pixels at the bushing to 6.4 at the tip.
    lever.startNewSubPath (c.x - 2.0f, c.y);
    lever.lineTo (tip.x - 3.2f, tip.y);
    lever.lineTo (tip.x + 3.2f, tip.y);
    lever.lineTo (c.x + 2.0f, c.y);
    lever.closeSubPath();
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The same shape is drawn first as a shadow, offset 1 pixel right and 1.5 down.
    g.fillPath (lever, juce::AffineTransform::translation (1.0f, 1.5f));
    g.setGradientFill (juce::ColourGradient (Colour (0xfff2f2f2), c.x - 3.0f, 0.0f, Colour (0xff6b6e75), c.x + 3.0f,
                                             0.0f, false));
    g.fillPath (lever);

    const auto knob = Rectangle<float> (8.0f, 8.0f).withCentre (tip);
    g.setGradientFill (juce::ColourGradient (Colour (0xffffffff), knob.getX(), knob.getY(), Colour (0xff7a7d84),
                                             knob.getRight(), knob.getBottom(), false));
    g.fillEllipse (knob);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (knob, 0.8f);
}

void slideFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    const bool on = frame == 1;
    const auto slot = area.reduced (0.5f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (slot, 4.5f);

    // For the 53 x 10 switch the slot is 52 x 9 and the lane 49 x 6; the lane is lit amber only
    // when on.
    const auto lane = slot.reduced (1.5f);
    if (on)
    {
        g.setGradientFill (juce::ColourGradient (ArtKit::Colours::amber, 0.0f, lane.getY(), ArtKit::Colours::amberDeep,
                                                 0.0f, lane.getBottom(), false));
        g.fillRoundedRectangle (lane, 3.0f);
    }
    else
    {
        g.setColour (Colour (0xff1e1f22));
        g.fillRoundedRectangle (lane, 3.0f);
    }

    const float blockWidth = 22.0f;
    // The 22-pixel block sits at the lane's left end when off and its right end when on. With the
    // area at x 0 the lane spans 2..51, so on puts the block at 29..51.
    const auto block = Rectangle<float> (blockWidth, lane.getHeight())
                           .withPosition (on ? lane.getRight() - blockWidth : lane.getX(), lane.getY());
    g.setGradientFill (juce::ColourGradient (Colour (0xffe6e6e6), 0.0f, block.getY(), Colour (0xff6d7077), 0.0f,
                                             block.getBottom(), false));
    g.fillRoundedRectangle (block, 2.5f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // Three grip lines sit at the block's centre and 4 pixels either side of it.
    for (float dx : { -4.0f, 0.0f, 4.0f })
        g.drawVerticalLine ((int) (block.getCentreX() + dx), block.getY() + 2.0f, block.getBottom() - 2.0f);
}

void ledFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    const bool on = frame == 1;
    const auto lens = area.reduced (1.0f);
    g.setColour (Colour (0xff0a0a0a));
    g.fillEllipse (area);

    const auto c = lens.getCentre();
    // The final true makes the gradient radial, spreading from a light point up and left of
    // centre; the off colours are dark reds.
    juce::ColourGradient glass (on ? Colour (0xffffd0c0) : Colour (0xff8a3a32), c.x - 1.5f, c.y - 1.5f,
                                on ? Colour (0xffe0200c) : Colour (0xff3a0b08), c.x + 4.0f, c.y + 4.0f, true);
    g.setGradientFill (glass);
    g.fillEllipse (lens);
    g.setColour (juce::Colours::white.withAlpha (on ? 0.8f : 0.35f));
    // A small highlight spot, brighter when on.
    g.fillEllipse (Rectangle<float> (2.5f, 2.0f).withCentre (c.translated (-1.5f, -1.8f)));
}

void thumbFrame (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    // The frame number is ignored, since the thumb has only one look.
    const auto bar = area.reduced (0.5f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (bar, 2.0f);
    const auto face = bar.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xfffff45a), face.getX(), 0.0f, Colour (0xffd9b800),
                                             face.getRight(), 0.0f, false));
    g.fillRoundedRectangle (face, 1.5f);
    g.setColour (Colour (0xff3a3000));
    g.drawVerticalLine ((int) face.getCentreX(), face.getY() + 3.0f, face.getBottom() - 3.0f);
}
}
