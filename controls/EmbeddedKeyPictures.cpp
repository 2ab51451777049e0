/*
 * Builds a KeyPictures from the key images compiled into the program, decoding each one through
 * the image cache.
 */
#include <controls/EmbeddedKeyPictures.h>

#include <ImageData.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    juce::Image decode (const char* data, int size)
    {
        // The image cache can hand back an already decoded image for the same data; data that
        // fails to decode gives an invalid image.
        return juce::ImageCache::getFromMemory (data, size);
    }
}

KeyPictures embeddedKeyPictures()
{
    using namespace ImageData;

    KeyPictures pictures;
    // The white images go in the order C D E F G A B, matching the white-key order that
    // KeyPictures describes.
    pictures.white = { decode (key_C_png, key_C_pngSize), decode (key_D_png, key_D_pngSize),
                       decode (key_E_png, key_E_pngSize), decode (key_F_png, key_F_pngSize),
                       decode (key_G_png, key_G_pngSize), decode (key_A_png, key_A_pngSize),
                       decode (key_B_png, key_B_pngSize) };
    pictures.lastC = decode (key_C_last_png, key_C_last_pngSize);
    // The black images follow C# D# F# G# A#.
    pictures.black = { decode (Key_Cs_png, Key_Cs_pngSize), decode (key_Ds_png, key_Ds_pngSize),
                       decode (key_Fs_png, key_Fs_pngSize), decode (key_Gs_png, key_Gs_pngSize),
                       decode (key_As_png, key_As_pngSize) };
    return pictures;
}
