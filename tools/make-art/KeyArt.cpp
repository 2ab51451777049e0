/*
 * Paints the keyboard's key pictures as two-frame strips, frame 0 up and frame 1 down. White keys
 * are paths whose top corners are cut away where the neighbouring black keys sit. The cut widths
 * come from the black-key offsets below and are captured once by the factory, so the painters only
 * vary the pressed state. Black keys are stacked rounded rectangles.
 */
#include "KeyArt.h"

#include "ArtKit.h"

namespace KeyArt
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    // Where the keyboard draws the black keys: x offset from the octave's C, 27 pixels wide,
    // 0.628 of the keyboard's height long. White keys are 41 pixels wide.
    constexpr float whiteWidth = 41.0f;
    constexpr float blackWidth = 27.0f;
    constexpr float blackLength = 0.628f;
    // Position of each note class among the octave's seven white keys, or -1 for the five black
    // ones; isBlack reads the sign. Indices must be 0..11.
    constexpr int whiteIndex[12] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
    // Left edge of each black key from the octave's C, in pixels. The entries for white keys are
    // never read.
    constexpr float blackOffset[12] = { 0, 23, 0, 75, 0, 0, 146, 0, 192, 0, 238, 0 };

    bool isBlack (int noteClass) { return whiteIndex[noteClass] < 0; }

    // Widths of the parts of a white key that the neighbouring black keys cover.
    struct Notches
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    // For D (index 1, x0 = 41): the left notch is 23 + 27 - 41 = 9 pixels and the right one 41 +
    // 41 - 75 = 7. A neighbour that is white, or missing at C and B, leaves that side at 0.
    Notches notchesOf (int noteClass)
    {
        const float x0 = whiteWidth * (float) whiteIndex[noteClass];
        Notches n;
        if (noteClass > 0 && isBlack (noteClass - 1))
            n.left = blackOffset[noteClass - 1] + blackWidth - x0;
        if (noteClass < 11 && isBlack (noteClass + 1))
            n.right = x0 + whiteWidth - blackOffset[noteClass + 1];
        return n;
    }

    // The outline runs along the top over the uncovered width only, steps down to neck and out to
    // the full width at each notch, and rounds both bottom corners by 4 pixels.
    juce::Path whiteKeyShape (Rectangle<float> key, Notches n, float notchDepth)
    {
        const float r = 4.0f;
        const float left = key.getX(), right = key.getRight(), top = key.getY(), bottom = key.getBottom();
        const float neck = top + notchDepth;

        juce::Path p;
        p.startNewSubPath (left + n.left, top);
        p.lineTo (right - n.right, top);
        if (n.right > 0.0f)
        {
            p.lineTo (right - n.right, neck);
            p.lineTo (right, neck);
        }
        p.lineTo (right, bottom - r);
        p.quadraticTo (right, bottom, right - r, bottom);
        p.lineTo (left + r, bottom);
        p.quadraticTo (left, bottom, left, bottom - r);
        if (n.left > 0.0f)
        {
            p.lineTo (left, neck);
            p.lineTo (left + n.left, neck);
        }
        p.closeSubPath();
        return p;
    }

    void paintWhiteKey (juce::Graphics& g, Rectangle<float> area, Notches n, bool down)
    {
        // One dark pixel on the right separates neighbouring keys; notches stay transparent so
        // the keyboard's background shows where the black keys stand.
        const auto key = area.withTrimmedRight (1.0f).withTrimmedLeft (0.5f);
        // A 254-pixel frame gives notches 254 × 0.628 + 2 ≈ 161.5 pixels deep.
        const float notchDepth = area.getHeight() * blackLength + 2.0f;
        const auto shape = whiteKeyShape (key, n, notchDepth);

        // Pressed keys get a darker and flatter top-to-bottom gradient.
        g.setGradientFill (juce::ColourGradient (down ? Colour (0xffd9d4c6) : Colour (0xffe6e2d6), 0.0f, key.getY(),
                                                 down ? Colour (0xffece6d4) : Colour (0xfffcfaf4), 0.0f,
                                                 key.getBottom(), false));
        g.fillPath (shape);

        // Side shading: light on the left edge, shadow on the right.
        juce::ColourGradient sides (juce::Colours::white.withAlpha (0.5f), key.getX(), 0.0f,
                                    juce::Colours::black.withAlpha (0.0f), key.getX() + 8.0f, 0.0f, false);
        g.setGradientFill (sides);
        g.fillPath (shape);
        juce::ColourGradient rightShade (juce::Colours::black.withAlpha (0.0f), key.getRight() - 7.0f, 0.0f,
                                         juce::Colours::black.withAlpha (0.22f), key.getRight(), 0.0f, false);
        g.setGradientFill (rightShade);
        g.fillPath (shape);

        if (down)
        {
            // Pressed keys glow amber towards the front so they stand out at any zoom.
            juce::ColourGradient glow (ArtKit::Colours::amber.withAlpha (0.0f), 0.0f, key.getY() + key.getHeight() * 0.3f,
                                       ArtKit::Colours::amber.withAlpha (0.55f), 0.0f, key.getBottom(), false);
            g.setGradientFill (glow);
            g.fillPath (shape);
        }

        // Front lip: shorter when the key is down.
        const float lip = down ? 5.0f : 12.0f;
        const auto front = key.withTop (key.getBottom() - lip);
        // Clipping to the key shape keeps the lip's gradient and line inside the rounded corners.
        // The state is restored before the outline is stroked.
        g.saveState();
        g.reduceClipRegion (shape);
        g.setGradientFill (juce::ColourGradient (Colour (0x00000000), 0.0f, front.getY(), Colour (0x55000000), 0.0f,
                                                 front.getBottom(), false));
        g.fillRect (front);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.drawHorizontalLine ((int) front.getY(), front.getX() + 1.0f, front.getRight() - 1.0f);
        g.restoreState();

        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
}

const char* resourceName (int noteClass)
{
    static const char* const names[12] = { "key_C", "Key_Cs", "key_D", "key_Ds", "key_E", "key_F",
                                           "key_Fs", "key_G", "key_Gs", "key_A", "key_As", "key_B" };
    // Wraps any integer into 0..11: -1 gives "key_B" and 13 gives the C sharp entry.
    return names[((noteClass % 12) + 12) % 12];
}

PictureSpec::FramePainter whiteKeyFrame (int noteClass, bool topKey)
{
    // With topKey set, the key is drawn with no notches on either side.
    const Notches notches = topKey ? Notches {} : notchesOf (noteClass);
    // The notches are copied into the painter, which draws frame 1 as pressed.
    return [notches] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
        paintWhiteKey (g, area, notches, frame == 1);
    };
}

void blackKeyFrame (juce::Graphics& g, int frame, juce::Rectangle<float> area)
{
    const bool down = frame == 1;
    const auto key = area.reduced (0.5f, 0.0f);

    g.setColour (Colour (0xff050506));
    g.fillRoundedRectangle (key, 2.5f);

    // Top face: inset from the sides, ending above a front bevel that shrinks when pressed.
    const float bevel = down ? 7.0f : 16.0f;
    const auto face = key.reduced (3.0f, 0.0f).withTrimmedBottom (bevel).withTrimmedTop (1.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff1a1b1e), 0.0f, face.getY(),
                                             down ? Colour (0xff6a5218) : Colour (0xff3a3c42), 0.0f, face.getBottom(),
                                             false));
    g.fillRoundedRectangle (face, 2.0f);

    // The front spans from the bottom of the face to 1.5 pixels above the key's bottom.
    const auto front = key.reduced (1.5f, 0.0f).withTop (face.getBottom()).withTrimmedBottom (1.5f);
    g.setGradientFill (juce::ColourGradient (down ? Colour (0xff6a5520) : Colour (0xff5c5f66), 0.0f, front.getY(),
                                             Colour (0xff151618), 0.0f, front.getBottom(), false));
    g.fillRoundedRectangle (front, 2.0f);

    // Gloss streak along the left of the top face.
    g.setColour (juce::Colours::white.withAlpha (down ? 0.12f : 0.2f));
    g.fillRoundedRectangle (face.withWidth (2.5f).withTrimmedTop (6.0f).withTrimmedBottom (10.0f).translated (2.0f, 0.0f),
                            1.0f);

    // Pressed black keys get a 2-pixel amber line along the top of the front bevel.
    if (down)
    {
        g.setColour (ArtKit::Colours::amber.withAlpha (0.85f));
        g.fillRect (front.withHeight (2.0f));
    }
}
}
