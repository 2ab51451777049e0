#include "GalleryPictures.h"

#if ZK_GALLERY_HAS_IMAGE_DATA
 #include <ImageData.h>
#endif

namespace
{
    juce::Image embedded (const char* resourceName)
    {
       #if ZK_GALLERY_HAS_IMAGE_DATA
        int size = 0;
        if (const auto* data = ImageData::getNamedResource (resourceName, size))
            return juce::ImageCache::getFromMemory (data, size);
       #else
        juce::ignoreUnused (resourceName);
       #endif
        return {};
    }

    void drawKnobFrame (juce::Graphics& g, juce::Rectangle<float> area, float proportion)
    {
        const auto body = area.reduced (2.0f);
        g.setColour (juce::Colour (0xff2b2d33));
        g.fillEllipse (body);
        g.setColour (juce::Colour (0xff8a8f99));
        g.drawEllipse (body, 1.5f);

        const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * proportion);
        const auto centre = body.getCentre();
        const auto radius = body.getWidth() * 0.42f;
        g.setColour (juce::Colours::white);
        g.drawLine ({ centre, centre.getPointOnCircumference (radius, angle) }, 2.0f);
    }

    void drawStandInFrame (juce::Graphics& g, juce::Rectangle<float> area, int frame, int frames,
                           GalleryPictures::StandIn kind)
    {
        using Kind = GalleryPictures::StandIn;
        const bool on = frame > 0;

        switch (kind)
        {
            case Kind::knob:
                drawKnobFrame (g, area, frames > 1 ? (float) frame / (float) (frames - 1) : 0.0f);
                break;
            case Kind::twoStateSwitch:
                g.setColour (juce::Colour (on ? 0xffd8d8d8 : 0xff3a3d44));
                g.fillRoundedRectangle (area.reduced (1.0f), 2.0f);
                break;
            case Kind::led:
                g.setColour (juce::Colour (on ? 0xffff3020 : 0xff4a1010));
                g.fillEllipse (area.reduced (1.0f));
                break;
            case Kind::thumb:
                g.setColour (juce::Colour (0xffffe000));
                g.fillRect (area);
                break;
        }
    }

    juce::Image standIn (int frameWidth, int frameHeight, int frames, GalleryPictures::StandIn kind)
    {
        juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * frames, true);
        juce::Graphics g (strip);

        for (int k = 0; k < frames; ++k)
            drawStandInFrame (g, juce::Rectangle<int> (0, k * frameHeight, frameWidth, frameHeight).toFloat(), k, frames, kind);

        return strip;
    }

    juce::Image keyStandIn (int width, int frameHeight, bool white)
    {
        juce::Image strip (juce::Image::ARGB, width, 2 * frameHeight, true);
        juce::Graphics g (strip);

        for (int k = 0; k < 2; ++k)
        {
            const auto area = juce::Rectangle<int> (0, k * frameHeight, width, frameHeight).toFloat();
            g.setColour (white ? juce::Colour (k == 0 ? 0xfff2f2ee : 0xffd0d0cc)
                               : juce::Colour (k == 0 ? 0xff18181a : 0xff3a3a3e));
            g.fillRect (area);
            g.setColour (juce::Colour (0xff202020));
            g.drawRect (area, 1.0f);
        }

        return strip;
    }

    juce::Image keyPicture (const char* name, bool white)
    {
        auto picture = embedded (name);
        return picture.isValid() ? picture : keyStandIn (white ? 41 : 27, white ? 254 : 157, white);
    }
}

juce::Image GalleryPictures::get (const char* resourceName, int frameWidth, int frameHeight, int frames, StandIn kind)
{
    auto picture = embedded (resourceName);
    return picture.isValid() ? picture : standIn (frameWidth, frameHeight, frames, kind);
}

KeyPictures GalleryPictures::keys()
{
    KeyPictures pictures;
    const char* white[] = { "key_C_png", "key_D_png", "key_E_png", "key_F_png", "key_G_png", "key_A_png", "key_B_png" };
    const char* black[] = { "Key_Cs_png", "key_Ds_png", "key_Fs_png", "key_Gs_png", "key_As_png" };

    for (size_t i = 0; i < pictures.white.size(); ++i)
        pictures.white[i] = keyPicture (white[i], true);

    pictures.lastC = keyPicture ("key_C_last_png", true);

    for (size_t i = 0; i < pictures.black.size(); ++i)
        pictures.black[i] = keyPicture (black[i], false);

    return pictures;
}
