#include "Catalogue.h"

#include "CheatsheetArt.h"
#include "IconArt.h"
#include "KeyArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "ScreenArt.h"
#include "SwitchArt.h"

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

        c.push_back ({ "background", 1065, 752, 1, PanelArt::paintBackground });

        c.push_back ({ "knobframes", 78, 78 * 91, 91, KnobArt::rotaryFrame (91) });
        c.push_back ({ "switchx3", 78, 78 * 3, 3, KnobArt::selectorFrame (3) });
        c.push_back ({ "switchx5", 78, 78 * 5, 5, KnobArt::selectorFrame (5) });
        c.push_back ({ "switchx6", 78, 78 * 6, 6, KnobArt::selectorFrame (6) });
        c.push_back ({ "voices", 94, 94 * 8, 8, KnobArt::ringFrame (8, false) });
        c.push_back ({ "velocity", 94, 94 * 10, 10, KnobArt::ringFrame (10, true) });
        c.push_back ({ "vcftype", 114, 78 * 3, 3, KnobArt::qualityFrame });

        c.push_back ({ "switchx2", 22, 92, 2, SwitchArt::leverFrame });
        for (auto* name : { "midi", "smooth", "keyflw", "autoglide" })
            c.push_back ({ name, 53, 20, 2, SwitchArt::slideFrame });
        c.push_back ({ "led", 10, 20, 2, SwitchArt::ledFrame });
        c.push_back ({ "thumb", 10, 20, 1, SwitchArt::thumbFrame });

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
