#include "Catalogue.h"

#include "CheatsheetArt.h"
#include "IconArt.h"
#include "KeyArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "ScreenArt.h"
#include "SwitchArt.h"

#include <layout/PanelLayout.h>

// Sizes fixed by the editor's layout are used as they are. Where the layout only gives the
// control's bounds, the strips are drawn at twice those bounds so they stay sharp when the
// window is zoomed up or shown on a high-density display:
//   knobframes, switchx3/5/6: 78 x 78 frames for the 39 x 39 knobs;
//   voices, velocity:         94 x 94 frames for the 47 x 47 knobs with the pointer overlay;
//   vcftype:                  114 x 78 frames for the 57 x 39 filter-quality selector.
// Pictures drawn at their natural size (switches, LED, thumb) are exactly the control's size.
const std::vector<PictureSpec>& pictureCatalogue()
{
    static const std::vector<PictureSpec> catalogue = [] {
        std::vector<PictureSpec> c;

        namespace S = PanelLayout::Strips;

        // A control's strip: name and frame count from the layout table, frames of the given size.
        const auto strip = [&c] (PanelLayout::FilmStrip s, int frameWidth, int frameHeight,
                                 PictureSpec::FramePainter painter) {
            c.push_back ({ s.name, frameWidth, frameHeight * s.frames, s.frames, std::move (painter) });
        };

        c.push_back ({ "background", PanelLayout::windowWidth, PanelLayout::windowHeight, 1, PanelArt::paintBackground });

        strip (S::knob, 78, 78, KnobArt::rotaryFrame (S::knob.frames));
        for (auto s : { S::selector3, S::selector5, S::selector6 })
            strip (s, 78, 78, KnobArt::selectorFrame (s.frames));
        strip (S::voices, 94, 94, KnobArt::ringFrame (S::voices.frames, false));
        strip (S::velocity, 94, 94, KnobArt::ringFrame (S::velocity.frames, true));
        strip (S::quality, 114, 78, KnobArt::qualityFrame);

        strip (S::lever, 22, 46, SwitchArt::leverFrame);
        for (auto s : { S::lfoSync, S::smooth, S::keyTrack, S::autoGlide })
            strip (s, 53, 10, SwitchArt::slideFrame);
        strip (S::led, 10, 10, SwitchArt::ledFrame);
        strip (S::thumb, 10, 20, SwitchArt::thumbFrame);

        for (int noteClass : { 0, 2, 4, 5, 7, 9, 11 })
            c.push_back ({ KeyArt::resourceName (noteClass), 41, 508, 2, KeyArt::whiteKeyFrame (noteClass, false) });
        c.push_back ({ "key_C_last", 41, 508, 2, KeyArt::whiteKeyFrame (0, true) });
        for (int noteClass : { 1, 3, 6, 8, 10 })
            c.push_back ({ KeyArt::resourceName (noteClass), 27, 314, 2, KeyArt::blackKeyFrame });

        c.push_back ({ "about", 1056, 400, 1, ScreenArt::paintAbout });
        c.push_back ({ "honeycomb", 1180, 196, 1, ScreenArt::paintHoneycomb });
        c.push_back ({ "cheatsheet", 2110, 2100, 1, CheatsheetArt::paintCheatsheet });
        c.push_back ({ "lock_open", 480, 416, 1, IconArt::lockFrame (true) });
        c.push_back ({ "lock_close", 480, 416, 1, IconArt::lockFrame (false) });
        c.push_back ({ "bin", 290, 93, 1, IconArt::paintBin });
        return c;
    }();

    return catalogue;
}

juce::Image renderPicture (const PictureSpec& spec)
{
    juce::Image image (juce::Image::ARGB, spec.width, spec.height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const int frameHeight = spec.height / spec.frames;

    for (int frame = 0; frame < spec.frames; ++frame)
    {
        const juce::Rectangle<int> area (0, frame * frameHeight, spec.width, frameHeight);
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);
        spec.paintFrame (g, frame, area.toFloat());
    }

    return image;
}
