/*
 * Implements the drawing helpers shared by every generated picture: fonts read once from font
 * files, text and product-name drawing, angle maths for dials, and three painted details (soft
 * shadows, sunken plates, screws). Each helper draws straight into the caller's Graphics and
 * leaves its colour or fill changed.
 */
#include "ArtKit.h"

#include <stdexcept>

namespace ArtKit
{
namespace
{
    const char* const fontFolder = "/usr/share/fonts/truetype/dejavu/";

    // Builds a typeface from the file's raw bytes. A missing, unreadable or empty file throws, and
    // so does data that cannot be decoded, so the first font request fails loudly.
    juce::Typeface::Ptr loadTypeface (const char* fileName)
    {
        const auto file = juce::File (fontFolder).getChildFile (fileName);
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data) || data.isEmpty())
            throw std::runtime_error ("cannot read font " + file.getFullPathName().toStdString()
                                      + " (install fonts-dejavu-core)");

        auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

        if (typeface == nullptr)
            throw std::runtime_error ("cannot decode font " + file.getFullPathName().toStdString());

        return typeface;
    }

    const juce::Typeface::Ptr& typeface (int which)
    {
        // Both faces load together on the first call and are reused after that. Index 0 is regular
        // and 1 is bold; callers must pass 0 or 1.
        static const juce::Typeface::Ptr faces[] = { loadTypeface ("DejaVuSans.ttf"),
                                                     loadTypeface ("DejaVuSans-Bold.ttf") };
        return faces[which];
    }
}

juce::Font font (float height, bool bold)
{
    return juce::Font (typeface (bold ? 1 : 0)).withHeight (height);
}

void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area,
           juce::Colour colour, const juce::Font& f, juce::Justification just)
{
    g.setColour (colour);
    g.setFont (f);
    g.drawText (s, area, just, false);
}

void productName (juce::Graphics& g, juce::Rectangle<float> line, float height)
{
    // The two parts are measured separately and then centred as one word. For example, widths 300
    // and 100 on a line centred at 500 start the first part at 300 and the second at 600.
    const auto f = font (height, true).withExtraKerningFactor (0.02f);
    const juce::String first ("Zanthor"), second ("-kyx");
    const float w1 = f.getStringWidthFloat (first), w2 = f.getStringWidthFloat (second);
    const float x = line.getCentreX() - (w1 + w2) * 0.5f;
    // Each box gets 4 pixels of slack so the measured string fits its box.
    text (g, first, line.withX (x).withWidth (w1 + 4.0f), Colours::print, f, juce::Justification::centredLeft);
    text (g, second, line.withX (x + w1).withWidth (w2 + 4.0f), Colours::amber, f, juce::Justification::centredLeft);
}

float stepAngle (int index, int count, float halfSweep)
{
    // With one position there is no sweep to divide, and the count - 1 below would be zero.
    if (count < 2)
        return 0.0f;

    // Positions spread evenly and include both ends: with 5 positions and halfSweep 1.0, index 0
    // gives -1.0, index 2 gives 0 and index 4 gives +1.0.
    return -halfSweep + 2.0f * halfSweep * (float) index / (float) (count - 1);
}

juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

void dropShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float spread, float alpha)
{
    const auto centre = bounds.getCentre();
    juce::ColourGradient shade (juce::Colours::black.withAlpha (alpha), centre.x, centre.y,
                                juce::Colours::transparentBlack,
                                centre.x + bounds.getWidth() * 0.5f + spread, centre.y, true);
    // An extra stop at the object's own edge, at 0.8 of alpha, keeps the shadow dark beneath the
    // object and fades it only across the spread. Width 100 with spread 10 puts this stop at 50 /
    // 60 ≈ 0.83.
    shade.addColour ((bounds.getWidth() * 0.5f) / (bounds.getWidth() * 0.5f + spread),
                     juce::Colours::black.withAlpha (alpha * 0.8f));
    g.setGradientFill (shade);
    g.fillEllipse (bounds.expanded (spread));
}

void recess (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill)
{
    // Dark upper lip and a faint lit lower lip make the plate read as sunk into the panel.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The two lips are drawn first, one pixel up and one pixel down, and the plate then covers
    // them, so only a one-pixel edge of each lip shows.
    g.fillRoundedRectangle (r.translated (0.0f, -1.0f), corner);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.0f), corner);
    g.setColour (fill);
    g.fillRoundedRectangle (r, corner);
}

void screw (juce::Graphics& g, juce::Point<float> c, float diameter, float slotAngle)
{
    const auto r = juce::Rectangle<float> (diameter, diameter).withCentre (c);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (r.translated (0.0f, 0.8f).expanded (0.6f));

    juce::ColourGradient metal (juce::Colour (0xffc9c9c9), r.getX(), r.getY(),
                                juce::Colour (0xff55575c), r.getRight(), r.getBottom(), false);
    g.setGradientFill (metal);
    g.fillEllipse (r);

    g.setColour (juce::Colour (0xff2a2b2e));
    const float half = diameter * 0.32f;
    // Two slots a right angle apart each cross the centre over 0.64 of the diameter. Each slot is
    // at least one pixel thick.
    for (auto a : { slotAngle, slotAngle + juce::MathConstants<float>::halfPi })
        g.drawLine (juce::Line<float> (polar (c, half, a), polar (c, half, a + juce::MathConstants<float>::pi)),
                    juce::jmax (1.0f, diameter * 0.12f));
}
}
