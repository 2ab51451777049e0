/*
 * Paints the static panel background: a brushed surface, a header plate with screws, one plate per
 * PanelLayout section with its title, the markings for each control in PanelLayout::controls(),
 * then the scope, logo badge, keybed and program bar. paintBackground fixes the drawing order, so
 * each step paints over the ones before it. Control and section positions come from the layout
 * tables, while the header plate, badge and keybed use fixed panel coordinates. The only random
 * values come from a fixed seed, so each run draws the same picture.
 */
#include "PanelArt.h"

#include "ArtKit.h"
#include "KnobArt.h"

#include <layout/PanelLayout.h>

namespace PanelArt
{
namespace
{
    using juce::Colour;
    using juce::Point;
    using juce::Rectangle;
    using PanelLayout::Control;
    using PanelLayout::Kind;
    using PanelLayout::Place;
    namespace C = ArtKit::Colours;

    // Label and title fonts share size and weight and differ only in letter spacing, which spreads
    // titles wider.
    const juce::Font labelFont()    { return ArtKit::font (11.5f, true).withExtraKerningFactor (0.03f); }
    const juce::Font smallFont()    { return ArtKit::font (10.0f, true); }
    const juce::Font titleFont()    { return ArtKit::font (11.5f, true).withExtraKerningFactor (0.14f); }

    // Fills the area with a vertical gradient, then draws one faint white line per pixel row, each
    // with its own alpha between 0 and 0.025 from the seeded generator, so the same area always
    // gets the same brushing.
    void paintSurface (juce::Graphics& g, Rectangle<float> area)
    {
        g.setGradientFill (juce::ColourGradient (C::panelTop, 0.0f, area.getY(), C::panelBottom, 0.0f,
                                                 area.getBottom(), false));
        g.fillRect (area);

        // Fine horizontal brushing; a fixed seed keeps the picture identical on every run.
        juce::Random random (1065752);
        for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
        {
            g.setColour (juce::Colours::white.withAlpha (random.nextFloat() * 0.025f));
            g.drawHorizontalLine (y, area.getX(), area.getRight());
        }
    }

    // A section plate: a dark shadow moved 1.5 pixels down and grown by 0.5, a gradient body
    // lighter at the top than at the bottom, and a 1-pixel edge inset by half a pixel so the
    // stroke stays inside r.
    void paintPlate (juce::Graphics& g, Rectangle<float> r)
    {
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRoundedRectangle (r.translated (0.0f, 1.5f).expanded (0.5f), 7.0f);
        g.setGradientFill (juce::ColourGradient (C::sectionFill.brighter (0.08f), 0.0f, r.getY(), C::sectionFill.darker (0.2f),
                                                 0.0f, r.getBottom(), false));
        g.fillRoundedRectangle (r, 7.0f);
        g.setColour (C::sectionEdge);
        g.drawRoundedRectangle (r.reduced (0.5f), 7.0f, 1.0f);
    }

    // Prints the title 10 pixels in from the plate's left edge, in a box as wide as the measured
    // string plus 2, so the rule starts 6 pixels past the last letter whatever the title length
    // and runs to 10 pixels before the plate's right edge, level with the middle of the text.
    void paintTitle (juce::Graphics& g, const juce::String& title, Rectangle<float> plate, float y)
    {
        const auto f = titleFont();
        const float width = f.getStringWidthFloat (title);
        const Rectangle<float> box (plate.getX() + 10.0f, y, width + 2.0f, 14.0f);
        ArtKit::text (g, title, box, C::amber, f, juce::Justification::centredLeft);

        const float ruleStart = box.getRight() + 6.0f, ruleEnd = plate.getRight() - 10.0f;
        if (ruleEnd - ruleStart >= 16.0f)   // a stub of a rule looks like a stray mark
        {
            g.setColour (C::amber.withAlpha (0.3f));
            g.fillRect (Rectangle<float> (ruleStart, box.getCentreY(), ruleEnd - ruleStart, 1.0f));
        }
    }

    // Draws 11 ticks for a continuous knob, spread by ArtKit::stepAngle over knobHalfSweep so they
    // cover the knob's sweep. Ticks 0, 5 and 10, the two ends and the middle, are major: brighter,
    // thicker and 1.5 pixels longer outward.
    void paintTicks (juce::Graphics& g, Point<float> c, float inner, float outer)
    {
        for (int i = 0; i <= 10; ++i)
        {
            const float a = ArtKit::stepAngle (i, 11, KnobArt::knobHalfSweep);
            const bool major = i == 0 || i == 5 || i == 10;
            g.setColour (major ? C::print : C::printDim);
            g.drawLine ({ ArtKit::polar (c, inner, a), ArtKit::polar (c, major ? outer + 1.5f : outer, a) },
                        major ? 1.6f : 1.1f);
        }
    }

    // Places a control's caption by its Place. Example: the PITCH knob at (45, 247, 39, 39) with
    // Place::below gets a 90 x 13 box centred on x 64.5 and starting at y 293, 7 pixels under it;
    // knobs and selectors get that larger gap to clear their ticks and captions, other kinds get
    // 4.
    void paintLabel (juce::Graphics& g, const Control& c)
    {
        const auto b = c.bounds.toFloat();
        const auto f = c.kind == Kind::slideSwitch || c.kind == Kind::led ? ArtKit::font (10.0f, true) : labelFont();
        Rectangle<float> box;
        auto just = juce::Justification::centred;

        switch (c.place)
        {
            case Place::below:
            {
                const float gap = c.kind == Kind::knob || c.kind == Kind::selector ? 7.0f : 4.0f;
                box = { b.getCentreX() - 45.0f, b.getBottom() + gap, 90.0f, 13.0f };
                break;
            }
            case Place::above:
                box = { b.getCentreX() - 60.0f, b.getY() - 16.0f, 120.0f, 13.0f };
                break;
            case Place::left:
                // Right-aligned in a box as tall as the control that ends 6 pixels left of it; the
                // SPKR BOOST slider at x 159 gets a box from x 63 to 153.
                box = { b.getX() - 96.0f, b.getY(), 90.0f, b.getHeight() };
                just = juce::Justification::centredRight;
                break;
            case Place::right:
                // A 14-pixel box centred vertically on the control, starting 5 pixels to its
                // right, e.g. at x 846 for the LED at (831, 316, 10, 10).
                box = { b.getRight() + 5.0f, b.getCentreY() - 7.0f, 90.0f, 14.0f };
                just = juce::Justification::centredLeft;
                break;
        }

        ArtKit::text (g, c.label, box, C::print, f, just);
    }

    // For a selector with n positions, draws one 3-pixel dot at radius 23 per position, at angles
    // from ArtKit::stepAngle over KnobArt::selectorHalfSweep (n), and the matching caption from
    // c.positions in list order.
    void paintSelectorCaptions (juce::Graphics& g, const Control& c)
    {
        const auto centre = c.bounds.toFloat().getCentre();
        const int n = (int) c.positions.size();
        const float half = KnobArt::selectorHalfSweep (n);

        for (int i = 0; i < n; ++i)
        {
            const float a = ArtKit::stepAngle (i, n, half);
            g.setColour (C::print);
            g.fillEllipse (Rectangle<float> (3.0f, 3.0f).withCentre (ArtKit::polar (centre, 23.0f, a)));

            const juce::String caption (c.positions[(size_t) i]);
            // Captions beside the knob sit further out than those above it, clear of the dots.
            if (caption.startsWithChar ('~'))
            {
                // The radius grows with |sin a|: where it is 1, an icon sits at radius 32 and text
                // at 35; where it is 0, at 29 and 30.
                const auto at = ArtKit::polar (centre, 29.0f + 3.0f * std::abs (std::sin (a)), a);
                paintWaveIcon (g, caption.substring (1), Rectangle<float> (12.0f, 8.0f).withCentre (at), 1.3f);
            }
            else
            {
                const auto at = ArtKit::polar (centre, 30.0f + 5.0f * std::abs (std::sin (a)), a);
                ArtKit::text (g, caption, Rectangle<float> (30.0f, 11.0f).withCentre (at), C::print, smallFont());
            }
        }
    }

    // Draws a horizontal slider's scale and slot. Eleven ticks span x0 to x1; for the
    // 174-pixel-wide sliders that is 164 pixels, one tick every 16.4, with ticks 0, 5 and 10
    // brighter and 4 pixels long instead of 3. Ticks hang from the top edge and rise from the
    // bottom edge of the bounds, and the 6-pixel recessed slot is drawn last across the middle, 1
    // pixel in from each side.
    void paintSliderSlot (juce::Graphics& g, const Control& c)
    {
        const auto b = c.bounds.toFloat();
        const float cy = b.getCentreY();
        // The thumb's centre travels from 5 pixels inside the left edge to 5 inside the right.
        const float x0 = b.getX() + 5.0f, x1 = b.getRight() - 5.0f;
        // The two oscillator levels lie 12 pixels apart: each keeps its scale on its outer side.
        const juce::String id (c.id);
        // vol1 keeps only the upper scale and vol2 only the lower one; every other slider id, such
        // as boost, gets both.
        const bool ticksAbove = id != "vol2", ticksBelow = id != "vol1";

        for (int i = 0; i <= 10; ++i)
        {
            const float x = x0 + (x1 - x0) * (float) i / 10.0f;
            const bool major = i == 0 || i == 5 || i == 10;
            const float length = major ? 4.0f : 3.0f;
            g.setColour (major ? C::print : C::printDim);
            if (ticksAbove)
                g.fillRect (Rectangle<float> (x - 0.6f, b.getY() + 1.0f, 1.2f, length));
            if (ticksBelow)
                g.fillRect (Rectangle<float> (x - 0.6f, b.getBottom() - 1.0f - length, 1.2f, length));
        }

        ArtKit::recess (g, Rectangle<float> (b.getX() + 1.0f, cy - 3.0f, b.getWidth() - 2.0f, 6.0f), 3.0f, C::slot);
    }

    // Darkens a disc 2.5 pixels wider than the ring knob's bounds. The MONO caption depends on the
    // id being exactly "maxvoices", so renaming that control in PanelLayout drops it without any
    // error.
    void paintRingKnobSeat (juce::Graphics& g, const Control& c)
    {
        const auto b = c.bounds.toFloat();
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (b.expanded (2.5f));
        if (juce::String (c.id) == "maxvoices")
        {
            // Visible only while the voices knob is hidden, which the editor does in mono mode.
            ArtKit::text (g, "MONO", b, C::amber, ArtKit::font (11.0f, true));
        }
    }

    // Draws the fixed markings for one control by kind, then its label; every kind is labelled,
    // and the quality kind gets nothing but its label here.
    void paintControl (juce::Graphics& g, const Control& c)
    {
        const auto b = c.bounds.toFloat();

        switch (c.kind)
        {
            case Kind::knob:
                paintTicks (g, b.getCentre(), 22.5f, 25.5f);
                break;
            case Kind::selector:
                paintSelectorCaptions (g, c);
                break;
            case Kind::ringKnob:
                paintRingKnobSeat (g, c);
                break;
            case Kind::slider:
                paintSliderSlot (g, c);
                break;
            case Kind::slideSwitch:
                ArtKit::recess (g, b.expanded (1.5f), 6.0f, Colour (0xff050505));
                break;
            // A lever gets a recess 1 pixel wider than its bounds and a dim "ON" 13 pixels above
            // its top edge.
            case Kind::lever:
                ArtKit::recess (g, b.expanded (1.0f), 4.0f, Colour (0xff101012));
                ArtKit::text (g, "ON", Rectangle<float> (b.getCentreX() - 15.0f, b.getY() - 13.0f, 30.0f, 11.0f), C::printDim,
                              smallFont());
                break;
            case Kind::led:
                g.setColour (juce::Colours::black.withAlpha (0.6f));
                g.fillEllipse (b.expanded (2.0f));
                break;
            case Kind::meter:
                ArtKit::recess (g, b.expanded (3.0f), 3.0f, Colour (0xff050505));
                break;
            case Kind::quality:
                break;
        }

        paintLabel (g, c);
    }

    // Builds the scope from the outside in: a shadow 2 pixels below a gradient bezel 7 pixels
    // wider than PanelLayout::scopeArea, a black border 1.5 pixels wide, then the screen. The
    // screen's fill is radial, running from a fixed colour at the centre to C::screen at the
    // top-left corner, so the edges take the screen colour.
    void paintScope (juce::Graphics& g)
    {
        const auto screen = PanelLayout::scopeArea.toFloat();
        const auto bezel = screen.expanded (7.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (bezel.translated (0.0f, 2.0f), 8.0f);
        g.setGradientFill (juce::ColourGradient (Colour (0xff4a4c52), 0.0f, bezel.getY(), Colour (0xff17181b), 0.0f,
                                                 bezel.getBottom(), false));
        g.fillRoundedRectangle (bezel, 8.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (screen.expanded (1.5f), 4.0f);

        g.setGradientFill (juce::ColourGradient (Colour (0xff12241a), screen.getCentreX(), screen.getCentreY(),
                                                 C::screen, screen.getX(), screen.getY(), true));
        g.fillRoundedRectangle (screen, 3.0f);

        g.setColour (C::screenGrid);
        // Nine vertical and three horizontal lines divide the screen into 10 by 4 cells, each line
        // stopping 2 pixels short of the screen's edge; the middle horizontal line is then drawn
        // again brighter over the grid line at the same height.
        for (int i = 1; i < 10; ++i)
            g.drawVerticalLine ((int) (screen.getX() + screen.getWidth() * (float) i / 10.0f), screen.getY() + 2.0f,
                                screen.getBottom() - 2.0f);
        for (int i = 1; i < 4; ++i)
            g.drawHorizontalLine ((int) (screen.getY() + screen.getHeight() * (float) i / 4.0f), screen.getX() + 2.0f,
                                  screen.getRight() - 2.0f);
        g.setColour (C::screenGrid.brighter (0.6f));
        g.drawHorizontalLine ((int) screen.getCentreY(), screen.getX() + 2.0f, screen.getRight() - 2.0f);

        // Glass reflection across the upper part.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), 0.0f, screen.getY(),
                                                 juce::Colours::white.withAlpha (0.0f), 0.0f, screen.getCentreY(), false));
        // Only the top half is filled, and its alpha reaches zero at the centre line, so the sheen
        // fades out before its lower edge.
        g.fillRoundedRectangle (screen.withHeight (screen.getHeight() * 0.5f), 3.0f);

        ArtKit::text (g, "SCOPE", Rectangle<float> (bezel.getX(), bezel.getY() - 15.0f, bezel.getWidth(), 12.0f), C::printDim,
                      titleFont(), juce::Justification::centredLeft);
    }

    // The badge uses fixed coordinates, not a layout entry: x 424 to 738 and y 38 to 126, inside
    // the header plate.
    void paintLogo (juce::Graphics& g)
    {
        // The badge sits in the left part of the clickable logo area; the quality selector
        // occupies its right end.
        const Rectangle<float> badge (424.0f, 38.0f, 314.0f, 88.0f);
        ArtKit::recess (g, badge, 8.0f, Colour (0xff131417));
        g.setColour (C::sectionEdge);
        g.drawRoundedRectangle (badge.reduced (0.5f), 8.0f, 1.0f);

        // The product name fills a 46-pixel band starting 10 pixels below the badge top; the two
        // text rows follow at 58 and 71 pixels down.
        ArtKit::productName (g, badge.withHeight (46.0f).translated (0.0f, 10.0f), 40.0f);

        const auto makerFont = ArtKit::font (11.0f, true).withExtraKerningFactor (0.45f);
        ArtKit::text (g, "ORVALIS", Rectangle<float> (badge.getX(), badge.getY() + 58.0f, badge.getWidth(), 13.0f), C::printDim,
                      makerFont);
        ArtKit::text (g, "SUBTRACTIVE SYNTHESIZER", Rectangle<float> (badge.getX(), badge.getY() + 71.0f, badge.getWidth(), 11.0f),
                      C::printDim.withAlpha (0.7f), ArtKit::font (8.5f, false).withExtraKerningFactor (0.3f));

        // A single amber trace under the name, like a sawtooth passing through a filter.
        juce::Path trace;
        // The trace runs 101 points from 28 pixels inside the badge's left edge to 28 inside its
        // right. phase = fmod (5t, 1) repeats five times across, giving five ramps that each climb
        // from 1.25 pixels below y0 to 1.25 above it, and the factor 1 - 0.6t shrinks that swing
        // to 40 % at the right end. At t = 0.5 the phase is 0.5 and the point lies on y0.
        const float y0 = badge.getY() + 55.0f;
        trace.startNewSubPath (badge.getX() + 28.0f, y0);
        for (int i = 0; i <= 100; ++i)
        {
            const float t = (float) i / 100.0f;
            const float phase = std::fmod (t * 5.0f, 1.0f);
            const float traceX = badge.getX() + 28.0f + t * (badge.getWidth() - 56.0f);
            trace.lineTo (traceX, y0 - 2.5f * (phase - 0.5f) * (1.0f - t * 0.6f));
        }
        g.setColour (C::amber.withAlpha (0.5f));
        g.strokePath (trace, juce::PathStrokeType (1.0f));
    }

    // The keybed is a fixed 1009 x 176 area; its shadow is moved 1.5 pixels up, not down. The
    // 5-pixel strip and the dark line one pixel above it are placed from
    // PanelLayout::keyboardArea, so they follow wherever the keyboard is laid out.
    void paintKeybed (juce::Graphics& g)
    {
        const Rectangle<float> bed (28.0f, 528.0f, 1009.0f, 176.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (bed.translated (0.0f, -1.5f), 6.0f);
        g.setGradientFill (juce::ColourGradient (Colour (0xff0c0c0d), 0.0f, bed.getY(), Colour (0xff18191b), 0.0f,
                                                 bed.getBottom(), false));
        g.fillRoundedRectangle (bed, 6.0f);

        const auto keys = PanelLayout::keyboardArea.toFloat();
        g.setColour (Colour (0xff5c1414));   // felt strip along the back of the keys
        g.fillRect (keys.getX(), keys.getY() - 5.0f, keys.getWidth(), 5.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawHorizontalLine ((int) keys.getY() - 6, keys.getX(), keys.getRight());
    }

    // Fills PanelLayout::programBar with a vertical gradient, with a black line along its top edge
    // and a faint light line just under it.
    void paintProgramBar (juce::Graphics& g)
    {
        const auto bar = PanelLayout::programBar.toFloat();
        g.setGradientFill (juce::ColourGradient (Colour (0xff151517), 0.0f, bar.getY(), C::barStrip, 0.0f, bar.getBottom(),
                                                 false));
        g.fillRect (bar);
        g.setColour (juce::Colours::black);
        g.drawHorizontalLine ((int) bar.getY(), bar.getX(), bar.getRight());
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.drawHorizontalLine ((int) bar.getY() + 1, bar.getX(), bar.getRight());
    }

    // A recess under PanelLayout::lfoReadout, 1 pixel wider on each side and no taller.
    void paintLfoReadout (juce::Graphics& g)
    {
        ArtKit::recess (g, PanelLayout::lfoReadout.toFloat().expanded (1.0f, 0.0f), 3.0f, Colour (0xff0b0a06));
    }
}

// Strokes a small symbol of the named waveform inside box. Names must match exactly, and any name
// not listed, "sample hold" included, takes the stepped last branch.
void paintWaveIcon (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> box, float thickness)
{
    const float l = box.getX(), r = box.getRight(), t = box.getY(), b = box.getBottom();
    const float m = box.getCentreY(), w = box.getWidth();
    juce::Path p;

    if (name == "sine")
    {
        p.startNewSubPath (l, m);
        // Twenty-four segments trace one full sine period whose peaks touch the box's top and
        // bottom.
        for (int i = 1; i <= 24; ++i)
        {
            const float phase = juce::MathConstants<float>::twoPi * (float) i / 24.0f;
            p.lineTo (l + w * (float) i / 24.0f, m - std::sin (phase) * box.getHeight() * 0.5f);
        }
    }
    else if (name == "saw up")
    {
        // A ramp from bottom-left to top-right, then a drop down the right edge.
        p.startNewSubPath (l, b);
        p.lineTo (r, t);
        p.lineTo (r, b);
    }
    else if (name == "saw down")
    {
        // A rise up the left edge, then a ramp down to bottom-right.
        p.startNewSubPath (l, b);
        p.lineTo (l, t);
        p.lineTo (r, b);
    }
    else if (name == "square")
    {
        // One square period: a rise at the left edge, high for the first half, low for the second,
        // and a rise again at the right edge.
        const float half = l + w * 0.5f;
        p.startNewSubPath (l, b);
        p.lineTo (l, t);
        p.lineTo (half, t);
        p.lineTo (half, b);
        p.lineTo (r, b);
        p.lineTo (r, t);
    }
    else if (name == "noise")
    {
        // Fixed heights, as fractions of the box measured from its top, joined across eight equal
        // steps, so the noise symbol comes out the same every time.
        const float ys[] = { 0.5f, 0.1f, 0.8f, 0.3f, 0.95f, 0.0f, 0.6f, 0.25f, 0.75f };
        p.startNewSubPath (l, t + ys[0] * box.getHeight());
        for (int i = 1; i < 9; ++i)
            p.lineTo (l + w * (float) i / 8.0f, t + ys[i] * box.getHeight());
    }
    else // sample hold
    {
        // Four held levels: each step moves to its new level at its left edge, then runs flat to
        // the next quarter of the width.
        const float ys[] = { 0.6f, 0.1f, 0.85f, 0.35f };
        p.startNewSubPath (l, t + ys[0] * box.getHeight());
        for (int i = 0; i < 4; ++i)
        {
            const float y = t + ys[i] * box.getHeight();
            p.lineTo (l + w * (float) i / 4.0f, y);
            p.lineTo (l + w * (float) (i + 1) / 4.0f, y);
        }
    }

    g.setColour (C::print);
    // Mitered joins and square caps keep the corners of the saw and square symbols sharp.
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
}

// Paints the whole panel and ignores the frame index. Steps run back to front: surface, header
// plate with four screws 12 pixels in from its corners, section plates with titles, extra titles,
// scope, logo, LFO readout, control markings, and last the keybed and program bar.
void paintBackground (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    paintSurface (g, area);

    paintPlate (g, { 12.0f, 12.0f, 1041.0f, 178.0f });
    for (auto p : { Point<float> (24.0f, 24.0f), Point<float> (1041.0f, 24.0f), Point<float> (24.0f, 178.0f),
                    Point<float> (1041.0f, 178.0f) })
        ArtKit::screw (g, p, 8.0f, 0.4f);

    for (const auto& s : PanelLayout::sections())
    {
        const auto r = s.bounds.toFloat();
        paintPlate (g, r);
        paintTitle (g, s.title, r, r.getY() + 7.0f);
    }

    // The envelope plate holds two rows: amplitude above, filter below.
    const auto env = PanelLayout::sections()[4].bounds.toFloat();
    // sections()[4] is AMP ENVELOPE in PanelLayout's table, so this title depends on that order; y
    // 380 puts it between the knob rows at 247 and 414.
    paintTitle (g, "FILTER ENVELOPE", env, 380.0f);

    // VELOCITY heads the AMP and FILTER ring knobs on the header plate, spanning x 899 to 1019,
    // the left edge of the first to the right edge of the second.
    ArtKit::text (g, "VELOCITY", { 899.0f, 60.0f, 120.0f, 13.0f }, C::amber, titleFont());

    paintScope (g);
    paintLogo (g);
    paintLfoReadout (g);

    // Control markings are drawn after every plate, so they land on top of them.
    for (const auto& c : PanelLayout::controls())
        paintControl (g, c);

    paintKeybed (g);
    paintProgramBar (g);
}
}
