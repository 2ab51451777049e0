#include "ScreenArt.h"

#include "ArtKit.h"

namespace ScreenArt
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;
    namespace C = ArtKit::Colours;

    // A sawtooth that a closing low-pass filter rounds off from left to right: the instrument
    // in one line.
    void paintFilteredSaw (juce::Graphics& g, Rectangle<float> box)
    {
        juce::Path trace;
        float y = 0.0f;
        for (int i = 0; i <= 600; ++i)
        {
            const float t = (float) i / 600.0f;
            const float saw = 2.0f * std::fmod (t * 6.0f, 1.0f) - 1.0f;
            const float smoothing = 0.02f + 0.9f * t;    // the filter closes as the line goes on
            y += (saw - y) * (1.0f - smoothing);
            const juce::Point<float> p (box.getX() + t * box.getWidth(), box.getCentreY() - y * box.getHeight() * 0.45f);
            if (i == 0)
                trace.startNewSubPath (p);
            else
                trace.lineTo (p);
        }

        g.setColour (C::amber.withAlpha (0.25f));
        g.strokePath (trace, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (C::amber);
        g.strokePath (trace, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void paintAbout (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xff2a2b2f), area.getX(), area.getY(), Colour (0xff121315),
                                             area.getRight(), area.getBottom(), false));
    g.fillRect (area);

    juce::Random random (1056400);
    for (int y = 0; y < (int) area.getHeight(); ++y)
    {
        g.setColour (juce::Colours::white.withAlpha (random.nextFloat() * 0.02f));
        g.drawHorizontalLine (y, area.getX(), area.getRight());
    }

    g.setColour (C::sectionEdge);
    g.drawRect (area, 2.0f);

    // Left: the name, the maker and the trace.
    const Rectangle<float> left (24.0f, 0.0f, 400.0f, area.getHeight());
    ArtKit::productName (g, { left.getX(), 92.0f, left.getWidth(), 80.0f }, 66.0f);
    ArtKit::text (g, "ORVALIS", { left.getX(), 176.0f, left.getWidth(), 24.0f }, C::print,
                  ArtKit::font (20.0f, true).withExtraKerningFactor (0.6f));
    ArtKit::text (g, "SUBTRACTIVE SYNTHESIZER", { left.getX(), 206.0f, left.getWidth(), 18.0f }, C::printDim,
                  ArtKit::font (14.0f, false).withExtraKerningFactor (0.3f));
    paintFilteredSaw (g, { left.getX() + 30.0f, 246.0f, left.getWidth() - 60.0f, 60.0f });

    // Right: a recessed plate for the credits and version text that the about screen writes
    // over the picture (its label covers about x 449..866, y 124..263 of this picture).
    const Rectangle<float> plate (438.0f, 108.0f, 440.0f, 172.0f);
    ArtKit::recess (g, plate, 10.0f, Colour (0xff0f1012));
    g.setColour (C::sectionEdge);
    g.drawRoundedRectangle (plate.reduced (0.5f), 10.0f, 1.0f);

    // Far right: a column of knob-scale ticks as a quiet ornament.
    for (int i = 0; i < 9; ++i)
    {
        const float y = 92.0f + (float) i * 26.0f;
        g.setColour (i % 4 == 0 ? C::print.withAlpha (0.6f) : C::printDim.withAlpha (0.4f));
        g.fillRect (Rectangle<float> (926.0f, y, i % 4 == 0 ? 60.0f : 36.0f, 3.0f));
    }

    ArtKit::text (g, juce::String (juce::CharPointer_UTF8 ("two oscillators  \xc2\xb7  three filter designs  \xc2\xb7  "
                                                          "LFO with tempo sync  \xc2\xb7  weird echo")),
                  { 0.0f, 330.0f, area.getWidth(), 24.0f }, C::printDim, ArtKit::font (15.0f, false));
}

void paintHoneycomb (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    // Pointy-top hexagons on a transparent ground; a few cells are filled faintly so the band
    // does not look mechanical. The callers draw it at half opacity.
    const float r = 17.0f;
    const float w = std::sqrt (3.0f) * r;
    const float rowStep = 1.5f * r;
    juce::Random random (1180196);

    for (int row = -1; row * rowStep < area.getHeight() + r; ++row)
    {
        const float y = (float) row * rowStep;
        const float shift = (row & 1) ? w * 0.5f : 0.0f;

        for (int col = -1; col * w < area.getWidth() + w; ++col)
        {
            const juce::Point<float> c ((float) col * w + shift, y);
            juce::Path hex;
            for (int k = 0; k < 6; ++k)
            {
                const auto p = c.getPointOnCircumference (r - 1.5f, juce::MathConstants<float>::pi / 3.0f * (float) k);
                if (k == 0)
                    hex.startNewSubPath (p);
                else
                    hex.lineTo (p);
            }
            hex.closeSubPath();

            // Fade the pattern towards the top and bottom edges of the band.
            const float edge = juce::jmin (c.y, area.getHeight() - c.y) / (area.getHeight() * 0.5f);
            const float fade = juce::jlimit (0.15f, 1.0f, edge * 1.4f);
            const float fill = random.nextFloat();

            if (fill > 0.82f)
            {
                g.setColour (C::amber.withAlpha (0.18f * fade));
                g.fillPath (hex);
            }
            g.setColour (Colour (0xffe4dccb).withAlpha (0.55f * fade));
            g.strokePath (hex, juce::PathStrokeType (2.0f));
        }
    }
}
}
