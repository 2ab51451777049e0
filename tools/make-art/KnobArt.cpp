/*
 * Paints the film-strip frames of the panel's dials. Rotary knobs and stepped selectors share one
 * knurled body and differ in the pointer. The voice and velocity knobs are a segment ring around a
 * dark button, and the filter-quality control is a bezel with a caption window and dots. Each
 * factory returns a painter that captures the count and turns the frame index into an angle or a
 * number of lit segments. Knob measures are fractions of R, half the side of the square fitted in
 * the frame, so they follow any frame size.
 */
#include "KnobArt.h"

#include "ArtKit.h"

namespace KnobArt
{
namespace
{
    using juce::Colour;
    using juce::Point;
    using juce::Rectangle;
    constexpr float pi = juce::MathConstants<float>::pi;

    // Largest centred square: a 114 x 78 area gives 78 x 78, centred at x 57.
    Rectangle<float> squareIn (Rectangle<float> area)
    {
        const float side = juce::jmin (area.getWidth(), area.getHeight());
        return area.withSizeKeepingCentre (side, side);
    }

    // The knob body shared by the continuous and the selector knobs: a knurled skirt and a
    // cap lit from above. Only the pointer turns; the light stays where it is.
    void paintBody (juce::Graphics& g, Rectangle<float> box, Colour capTop, Colour capBottom)
    {
        const auto c = box.getCentre();
        const float R = box.getWidth() * 0.5f;

        // The shadow is slightly smaller than the skirt and 0.07 R lower, so it mostly shows
        // beneath the lower edge.
        ArtKit::dropShadow (g, Rectangle<float> (1.7f * R, 1.7f * R).withCentre (c.translated (0.0f, 0.07f * R)),
                            0.12f * R, 0.75f);

        const auto skirt = Rectangle<float> (1.84f * R, 1.84f * R).withCentre (c);
        g.setGradientFill (juce::ColourGradient (Colour (0xff45474d), c.x, skirt.getY(),
                                                 Colour (0xff0f1012), c.x, skirt.getBottom(), false));
        g.fillEllipse (skirt);

        for (int i = 0; i < 40; ++i)
        {
            const float a = 2.0f * pi * (float) i / 40.0f;
            const float light = 0.5f + 0.5f * std::cos (a);   // brighter towards the top
            g.setColour (Colour (0xff000000).withAlpha (0.55f));
            g.drawLine ({ ArtKit::polar (c, 0.76f * R, a), ArtKit::polar (c, 0.9f * R, a) }, 0.035f * R);
            g.setColour (juce::Colours::white.withAlpha (0.05f + 0.12f * light));
            g.drawLine ({ ArtKit::polar (c, 0.76f * R, a + 0.05f), ArtKit::polar (c, 0.9f * R, a + 0.05f) },
                        0.02f * R);
        }

        g.setColour (juce::Colours::black);
        g.drawEllipse (skirt, 0.03f * R);

        // The cap's radius is 0.71 R, inside the ridges, which start at 0.76 R.
        const auto cap = Rectangle<float> (1.42f * R, 1.42f * R).withCentre (c);
        g.setGradientFill (juce::ColourGradient (capTop, c.x, cap.getY(), capBottom, c.x, cap.getBottom(), false));
        g.fillEllipse (cap);

        // Sheen on the upper half of the cap.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.16f), c.x, cap.getY(),
                                    juce::Colours::white.withAlpha (0.0f), c.x, c.y + 0.1f * R, false);
        g.setGradientFill (sheen);
        // The sheen is clipped to the upper part of the cap and fades out just below the centre.
        g.fillEllipse (cap.reduced (0.08f * R).withTrimmedBottom (0.55f * R));

        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.drawEllipse (cap, 0.025f * R);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (cap.expanded (0.03f * R), 0.03f * R);
    }

    void paintPointerLine (juce::Graphics& g, Point<float> c, float from, float to, float angle,
                           float width, Colour colour)
    {
        const juce::Line<float> line (ArtKit::polar (c, from, angle), ArtKit::polar (c, to, angle));
        juce::Path p;
        p.startNewSubPath (line.getStart());
        p.lineTo (line.getEnd());
        const juce::PathStrokeType stroke (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        // A dark stroke 1.8 times as wide outlines the coloured one; both have rounded ends.
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.strokePath (p, juce::PathStrokeType (width * 1.8f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
        g.setColour (colour);
        g.strokePath (p, stroke);
    }

    void paintRotary (juce::Graphics& g, Rectangle<float> area, float angle)
    {
        // Trims 2% of the area's width from each side, leaving room for the drop shadow.
        const auto box = squareIn (area).reduced (area.getWidth() * 0.02f);
        const float R = box.getWidth() * 0.5f;
        const auto c = box.getCentre();

        paintBody (g, box, Colour (0xff4b4e55), Colour (0xff1c1d20));
        // The pointer runs from 0.22 R to 0.86 R, clear of the centre.
        paintPointerLine (g, c, 0.22f * R, 0.86f * R, angle, 0.1f * R, ArtKit::Colours::print);
    }

    void paintSelector (juce::Graphics& g, Rectangle<float> area, float angle)
    {
        const auto box = squareIn (area).reduced (area.getWidth() * 0.02f);
        const float R = box.getWidth() * 0.5f;
        const auto c = box.getCentre();

        paintBody (g, box, Colour (0xff3b3d42), Colour (0xff17181a));

        // A raised bar across the cap, pointing at the chosen position like the beak of a
        // selector knob, with an amber tip.
        juce::Path bar;
        // The bar is built around the origin from -0.88 R to +0.76 R, so its longer end is the
        // pointing end. Rotating by angle and then moving to c aims that end at the position.
        bar.addRoundedRectangle (-0.2f * R, -0.88f * R, 0.4f * R, 1.64f * R, 0.18f * R);
        const auto turn = juce::AffineTransform::rotation (angle).translated (c);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // The shadow uses the same rotation but a centre 0.06 R lower, so it always falls downward
        // whatever the angle.
        g.fillPath (bar, juce::AffineTransform::rotation (angle).translated (c.translated (0.0f, 0.06f * R)));
        // The gradient is given in frame coordinates rather than rotated with the bar, so the
        // light stays above as the bar turns.
        g.setGradientFill (juce::ColourGradient (Colour (0xff5d6068), c.x, c.y - R, Colour (0xff1e1f22), c.x, c.y + R,
                                                 false));
        g.fillPath (bar, turn);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.strokePath (bar, juce::PathStrokeType (0.025f * R), turn);

        // The amber tip covers 0.45 R to 0.8 R along the long end of the bar.
        paintPointerLine (g, c, 0.45f * R, 0.8f * R, angle, 0.1f * R, ArtKit::Colours::amber);
    }

    void paintRing (juce::Graphics& g, Rectangle<float> area, int frame, int frames, bool showDigit)
    {
        const auto box = squareIn (area).reduced (area.getWidth() * 0.01f);
        const float R = box.getWidth() * 0.5f;
        const auto c = box.getCentre();

        // Segment ring: one segment per frame, lit up to the frame shown.
        const float segment = 2.0f * knobHalfSweep / (float) frames;
        for (int i = 0; i < frames; ++i)
        {
            const float a0 = -knobHalfSweep + segment * (float) i + 0.035f;
            const float a1 = a0 + segment - 0.07f;
            juce::Path arc;
            arc.addCentredArc (c.x, c.y, 0.89f * R, 0.89f * R, 0.0f, a0, a1, true);
            // Segments up to and including the frame light, so frame 0 already shows one lit
            // segment and frame 3 shows four.
            const bool lit = i <= frame;
            // A wider black stroke behind each segment outlines it whether lit or not.
            g.setColour (juce::Colours::black);
            g.strokePath (arc, juce::PathStrokeType (0.16f * R));
            g.setColour (lit ? ArtKit::Colours::amber : Colour (0xff3b3526));
            g.strokePath (arc, juce::PathStrokeType (0.1f * R));
        }

        const auto body = Rectangle<float> (1.62f * R, 1.62f * R).withCentre (c);
        ArtKit::dropShadow (g, body.translated (0.0f, 0.05f * R), 0.05f * R, 0.7f);
        g.setGradientFill (juce::ColourGradient (Colour (0xff303237), c.x, body.getY(), Colour (0xff08080a), c.x,
                                                 body.getBottom(), false));
        g.fillEllipse (body);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawEllipse (body.reduced (0.02f * R), 0.025f * R);

        const auto inner = body.reduced (0.3f * R);
        g.setGradientFill (juce::ColourGradient (Colour (0xff2a2c30), c.x, inner.getY(), Colour (0xff141517), c.x,
                                                 inner.getBottom(), false));
        g.fillEllipse (inner);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawEllipse (inner, 0.03f * R);

        // The number shown is the frame index itself, starting at 0.
        if (showDigit)
            ArtKit::text (g, juce::String (frame), inner, ArtKit::Colours::print, ArtKit::font (0.62f * R, true));
    }
}

// Three positions span ±60°, five span ±100°, and any other count spans ±115°. With 3 positions,
// stepAngle gives -60°, 0 and +60°.
float selectorHalfSweep (int positions)
{
    switch (positions)
    {
        case 3:  return juce::degreesToRadians (60.0f);
        case 5:  return juce::degreesToRadians (100.0f);
        default: return juce::degreesToRadians (115.0f);
    }
}

PictureSpec::FramePainter rotaryFrame (int frames)
{
    return [frames] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
        // The frame count is captured by value; each frame's angle comes from stepAngle over the
        // knob's sweep.
        paintRotary (g, area, ArtKit::stepAngle (frame, frames, knobHalfSweep));
    };
}

PictureSpec::FramePainter selectorFrame (int positions)
{
    return [positions] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
        paintSelector (g, area, ArtKit::stepAngle (frame, positions, selectorHalfSweep (positions)));
    };
}

PictureSpec::FramePainter ringFrame (int frames, bool showDigit)
{
    return [frames, showDigit] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
        paintRing (g, area, frame, frames, showDigit);
    };
}

const juce::StringArray& qualityCaptions()
{
    // Frame i of the quality strip shows caption i.
    static const juce::StringArray captions { "GOOD OLD", "CRUNCHY", "HI RESO ZDF" };
    return captions;
}

void qualityFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    // A push-to-step selector: a dark bezel with a small amber read-out of the filter
    // design and one indicator dot per position.
    const auto bezel = area.reduced (2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (bezel.translated (0.0f, 2.0f), 9.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff4a4c52), 0.0f, bezel.getY(), Colour (0xff1a1b1e), 0.0f,
                                             bezel.getBottom(), false));
    g.fillRoundedRectangle (bezel, 9.0f);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.drawRoundedRectangle (bezel.reduced (1.0f), 8.0f, 1.5f);

    const auto window = Rectangle<float> (bezel.getX() + 6.0f, bezel.getY() + 6.0f, bezel.getWidth() - 12.0f, 46.0f);
    g.setColour (Colour (0xff0b0a06));
    g.fillRoundedRectangle (window, 5.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (window, 5.0f, 2.0f);

    // Captions split at spaces. Three words put the first two on top and the third below, as "HI
    // RESO" over "ZDF". Two words take a line each, and one word is centred alone.
    auto words = juce::StringArray::fromTokens (qualityCaptions()[frame], " ", {});
    juce::String first = words[0], second;
    if (words.size() > 2)
        first = words[0] + " " + words[1], second = words[2];
    else if (words.size() == 2)
        second = words[1];

    const auto f = ArtKit::font (19.0f, true);
    const auto glow = ArtKit::Colours::amber;
    if (second.isEmpty())
    {
        ArtKit::text (g, first, window, glow, f);
    }
    else
    {
        // The 46-pixel window is split into two 23-pixel halves, each nudged 2 pixels toward the
        // middle.
        ArtKit::text (g, first, window.withTrimmedBottom (23.0f).translated (0.0f, 2.0f), glow, f);
        ArtKit::text (g, second, window.withTrimmedTop (23.0f).translated (0.0f, -2.0f), glow, f);
    }

    for (int i = 0; i < 3; ++i)
    {
        // Three dots 20 pixels apart, at x offsets -20, 0 and +20 from the bezel's centre, 11
        // pixels below the window.
        const auto dot = Rectangle<float> (9.0f, 9.0f).withCentre ({ bezel.getCentreX() + (float) (i - 1) * 20.0f,
                                                                     window.getBottom() + 11.0f });
        g.setColour (juce::Colours::black);
        g.fillEllipse (dot.expanded (1.5f));
        // Only the dot whose index equals the frame is lit.
        g.setColour (i == frame ? ArtKit::Colours::amber : Colour (0xff3b3526));
        g.fillEllipse (dot);
    }
}
}
