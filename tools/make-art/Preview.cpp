/*
 * Renders review images of the panel and the about screen from the catalogue's picture strips.
 * Each strip is rendered once by name and cached. drawFrame cuts one frame out of a vertical
 * strip, and drawKnob maps a value in 0..1 to a frame. composePanel paints the background, then
 * each control from the layout table by its kind, then the LFO readout, scope trace, keyboard and
 * program bar in that order, so the later ones lie over the earlier. composeAbout stacks the
 * honeycomb bands, the about picture and the credits text.
 */
#include "Preview.h"

#include "ArtKit.h"
#include "Catalogue.h"

#include <layout/PanelLayout.h>

#include <map>

namespace Preview
{
namespace
{
    using juce::Rectangle;
    using PanelLayout::Kind;

    // Renders a strip on its first request and keeps it in a map for the rest of the run. std::map
    // entries stay put when others are added, so the returned reference remains valid. A name the
    // catalogue lacks leaves an empty image in the map and is searched for again on every call.
    const juce::Image& picture (const juce::String& name)
    {
        static std::map<juce::String, juce::Image> cache;
        auto& image = cache[name];
        if (image.isNull())
            for (const auto& spec : pictureCatalogue())
                if (name == spec.name)
                    image = renderPicture (spec);
        return image;
    }

    // Gives the frame count the catalogue lists, or 1 for a name it lacks, so an unknown strip is
    // treated as a single picture.
    int framesOf (const juce::String& name)
    {
        for (const auto& spec : pictureCatalogue())
            if (name == spec.name)
                return spec.frames;
        return 1;
    }

    void drawFrame (juce::Graphics& g, const juce::String& name, int frame, Rectangle<int> dest, bool stretch)
    {
        const auto& strip = picture (name);
        // Frames are stacked top to bottom: a 22 x 92 strip of 2 frames gives h = 46, and frame 1
        // is source rows 46..91. With stretch false the frame keeps its natural size at dest's
        // top-left corner; with stretch true it fills dest.
        const int h = strip.getHeight() / framesOf (name);
        const auto size = stretch ? dest : dest.withSize (strip.getWidth(), h);
        g.drawImage (strip, size.getX(), size.getY(), size.getWidth(), size.getHeight(),
                     0, frame * h, strip.getWidth(), h);
    }

    void drawKnob (juce::Graphics& g, const juce::String& name, double value, Rectangle<int> dest)
    {
        const int frames = framesOf (name);
        // The value picks a frame by truncation: with 65 frames, 0.5 gives frame 32, and only a
        // value of exactly 1.0 reaches the last frame.
        drawFrame (g, name, (int) (value * (frames - 1)), dest, true);
    }

    // The keyboard as the editor paints it: white keys 41 pixels apart, black keys at their
    // fixed octave offsets, 0.628 of the height, shading on top; a few keys held down.
    void drawKeyboard (juce::Graphics& g)
    {
        const auto area = PanelLayout::keyboardArea;
        juce::Graphics::ScopedSaveState state (g);
        // The clip keeps the keys inside the area. 29 white keys at 41 pixels need 1189 pixels,
        // more than the area's 985, so keys past the right edge are cut off.
        g.reduceClipRegion (area);
        g.setColour (juce::Colours::black);
        g.fillRect (area);

        const int whiteClasses[] = { 0, 2, 4, 5, 7, 9, 11 };
        const char* whiteNames[] = { "key_C", "key_D", "key_E", "key_F", "key_G", "key_A", "key_B" };
        const int blackClasses[] = { 1, 3, 6, 8, 10 };
        const char* blackNames[] = { "Key_Cs", "key_Ds", "key_Fs", "key_Gs", "key_As" };
        const float blackOffsets[] = { 23, 75, 146, 192, 238 };
        const auto isDown = [] (int note) {
            return note == 51 || note == 60 || note == 64 || note == 67 || note == 70;
        };

        int x = area.getX();
        // Notes 48 to 96 run four octaves plus the top C, which takes its own picture.
        for (int note = 48; note <= 96; ++note)
        {
            // Each note matches at most one white pitch class, so x advances by 41 only for white
            // keys.
            for (int i = 0; i < 7; ++i)
            {
                if (note % 12 != whiteClasses[i])
                    continue;
                const juce::String name = note == 96 ? "key_C_last" : whiteNames[i];
                const bool down = isDown (note);
                drawFrame (g, name, down ? 1 : 0, { x, area.getY(), 41, area.getHeight() }, true);
                g.setColour (juce::Colour (0x44111111));
                // The dark band across the top of each key is slightly deeper when the key is down
                // (0.29 of the height against 0.28).
                g.fillRect (Rectangle<float> ((float) x, (float) area.getY(), 41.0f,
                                              (down ? 0.29f : 0.28f) * (float) area.getHeight()).toNearestInt());
                g.setColour (juce::Colours::black);   // drawImage takes its opacity from the colour
                x += 41;
            }
        }

        // Black keys are drawn in a second pass so that they lie over the white keys beside them.
        for (int note = 48; note <= 96; ++note)
            for (int i = 0; i < 5; ++i)
                if (note % 12 == blackClasses[i])
                {
                    const bool down = isDown (note);
                    // An octave spans 7 white keys, 287 = 7 x 41 pixels. Note 61 (C sharp, one
                    // octave up) lands at 40 + 287 + 23 = 350.
                    const int bx = area.getX() + 287 * ((note - 48) / 12) + (int) blackOffsets[i];
                    // 0.628 of the 158-pixel area is 99.2, which becomes 99 when used as the key's
                    // height.
                    const float h = (float) area.getHeight() * 0.628f;
                    drawFrame (g, blackNames[i], down ? 1 : 0, { bx, area.getY(), 27, (int) h }, true);
                    g.setColour (juce::Colour (0xaa111111));
                    g.fillRect (Rectangle<float> ((float) bx, (float) area.getY(), 27.0f, (down ? 0.35f : 0.32f) * h));
                    g.setColour (juce::Colours::black);
                }
    }

    void drawScopeTrace (juce::Graphics& g)
    {
        const auto r = PanelLayout::scopeArea.toFloat();
        juce::Path p;
        // 201 points across the scope. t * 3 gives three sawtooth periods, each rising from -1 to
        // 1 and dropping back.
        for (int i = 0; i <= 200; ++i)
        {
            const float t = (float) i / 200.0f;
            const float saw = 2.0f * std::fmod (t * 3.0f, 1.0f) - 1.0f;
            // The wave reaches 0.35 of the height either side of the centre line, about 30 pixels
            // each way in the 86-pixel scope.
            const juce::Point<float> pt (r.getX() + t * r.getWidth(), r.getCentreY() - saw * r.getHeight() * 0.35f);
            if (i == 0) p.startNewSubPath (pt); else p.lineTo (pt);
        }
        g.setColour (juce::Colours::yellow.withAlpha (0.5f));
        g.strokePath (p, juce::PathStrokeType (1.5f));
    }

    void drawProgramBar (juce::Graphics& g)
    {
        // The bar's own widgets, roughly, to judge the strip's contrast.
        const int y0 = PanelLayout::programBar.getY();
        // Button rectangles are relative to the bar's top edge and are moved down by y0 when
        // drawn.
        const std::pair<Rectangle<int>, const char*> buttons[] = {
            { { 41, 12, 60, 29 }, "FILE" }, { { 108, 12, 60, 29 }, "BANKS" }, { { 326, 12, 60, 29 }, "RENAME" },
            { { 392, 12, 60, 29 }, "WRITE" }, { { 734, 12, 32, 29 }, "<" }, { { 766, 12, 32, 29 }, ">" },
            { { 804, 12, 95, 29 }, "SETTINGS" }, { { 906, 12, 59, 29 }, "HELP" } };
        for (const auto& [r, label] : buttons)
        {
            g.setColour (juce::Colour (0xaa111111));
            g.fillRoundedRectangle (r.translated (0, y0).toFloat(), 4.0f);
            g.setColour (juce::Colours::white.withAlpha (0.3f));
            g.drawRoundedRectangle (r.translated (0, y0).toFloat(), 4.0f, 1.0f);
            ArtKit::text (g, label, r.translated (0, y0).toFloat(), juce::Colours::white, ArtKit::font (13.0f, false));
        }
        g.setColour (juce::Colour (0xaa111111));
        // The program name field fills the gap between the WRITE button, which ends at 452, and
        // the "<" button at 734.
        g.fillRoundedRectangle (Rectangle<float> (458, 12, 271, 29).translated (0, (float) y0), 4.0f);
        g.setColour (juce::Colour (0xff999999));
        g.drawRoundedRectangle (Rectangle<float> (458, 12, 271, 29).translated (0, (float) y0), 4.0f, 1.0f);
        ArtKit::text (g, "12  Warm Brass Pad", Rectangle<float> (466, 12, 260, 29).translated (0, (float) y0),
                      juce::Colour (0xffabab2a), ArtKit::font (16.0f, true), juce::Justification::centredLeft);
        ArtKit::text (g, "-Leads", Rectangle<float> (172, 12, 140, 29).translated (0, (float) y0),
                      juce::Colour (0xaaffff00), ArtKit::font (16.0f, true), juce::Justification::centredLeft);
        ArtKit::text (g, "  ZOOM", Rectangle<float> (987, 30, 80, 14).translated (0, (float) y0), juce::Colour (0xff999999),
                      ArtKit::font (13.0f, false), juce::Justification::centredLeft);
    }
}

juce::Image composeAbout()
{
    const int w = PanelLayout::windowWidth, h = PanelLayout::windowHeight;
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff212121));
    // fillDestination makes each honeycomb band cover its whole 100-pixel strip, cropping the
    // picture rather than leaving gaps.
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination;
    // The half opacity applies only to the two honeycomb bands and is reset before the about
    // picture is drawn.
    g.setOpacity (0.5f);
    g.drawImageWithin (picture ("honeycomb"), 0, 40, w, 100, placement);
    g.drawImageWithin (picture ("honeycomb"), 0, h - 140, w, 100, placement);
    g.setOpacity (1.0f);
    g.drawImageWithin (picture ("about"), 0, 0, w, h, juce::RectanglePlacement::centred);

    g.setColour (juce::Colour (0xaaffff00));
    g.setFont (ArtKit::font (24.0f, false));
    // drawFittedText fits the three lines into the box, allowing up to six lines if it has to
    // wrap.
    g.drawFittedText ("Sound and code: the Zanthor-kyx team\nArtwork drawn by the build\nVersion: 3.1.0 - build date: 13 Dec 2026 ",
                      { 453, 299, 420, 140 }, juce::Justification::centred, 6);
    return image;
}

juce::Image composePanel (float scale)
{
    // The image has the zoomed size, and the transform below lets every later drawing step use
    // panel coordinates. At scale 2, each panel pixel becomes 2 x 2 image pixels.
    const int w = (int) (PanelLayout::windowWidth * scale), h = (int) (PanelLayout::windowHeight * scale);
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);

    g.drawImageAt (picture ("background"), 0, 0);

    // Knobs at assorted values; sliders and switches in both states.
    int n = 0;
    for (const auto& c : PanelLayout::controls())
    {
        const juce::String id (c.id);
        // Spreads values over 0..1 by each control's position in the table: n = 1 gives 0.437, n =
        // 2 gives 0.574, and n = 6 gives 1.122, which wraps to 0.122.
        const double value = std::fmod (0.137 * ++n + 0.3, 1.0);

        switch (c.kind)
        {
            case Kind::knob:
            case Kind::selector:
            case Kind::ringKnob:
            case Kind::quality:  drawKnob (g, c.picture.name, value, c.bounds); break;
            case Kind::slider:
            {
                // The thumb travels the width less its own 10 pixels: a 110-wide slider at 0.5
                // puts the thumb 50 pixels in.
                const int x = (int) ((c.bounds.getWidth() - 10) * value);
                drawFrame (g, c.picture.name, 0, c.bounds.translated (x, 0), false);
                break;
            }
            // Levers always show on, slide switches alternate with the parity of n, and only the
            // LED with id "led1" is lit.
            case Kind::lever:       drawFrame (g, c.picture.name, 1, c.bounds, false); break;
            case Kind::slideSwitch: drawFrame (g, c.picture.name, n % 2, c.bounds, false); break;
            case Kind::led:         drawFrame (g, c.picture.name, id == "led1" ? 1 : 0, c.bounds, false); break;
            case Kind::meter:
                g.setColour (juce::Colour (0xff0c0c0c));
                g.fillRect (c.bounds);
                g.setColour (juce::Colour (0xffffb006));
                // The meter shows two thirds full, in amber on a near-black face.
                g.fillRect (c.bounds.withWidth (c.bounds.getWidth() * 2 / 3));
                break;
        }
    }

    // The readout, scope, keyboard and program bar are painted after the controls, so they lie on
    // top of them.
    ArtKit::text (g, "2.4 Hz", PanelLayout::lfoReadout.toFloat(), juce::Colours::yellow, ArtKit::font (14.0f, false),
                  juce::Justification::centredBottom);
    drawScopeTrace (g);
    drawKeyboard (g);
    drawProgramBar (g);
    return image;
}
}
