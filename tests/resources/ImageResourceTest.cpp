// The embedded pictures: each one the editor names is present, decodes, has the exact size
// the editor's drawing code relies on, and splits into its film-strip frames.

#include <ImageData.h>

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
struct PictureCase
{
    const char* resource;
    int width;
    int height;
    int frames;
};

// Sizes the editor fixes are exact; the knob strips' frame sizes are the generator's choice
// (twice the knob's bounds) and are listed so that a changed strip is a deliberate change.
const PictureCase pictures[] = {
    { "background_png", 1065, 752, 1 },
    { "knobframes_png", 78, 78 * 91, 91 },
    { "voices_png", 94, 94 * 8, 8 },
    { "velocity_png", 94, 94 * 10, 10 },
    { "switchx3_png", 78, 78 * 3, 3 },
    { "switchx5_png", 78, 78 * 5, 5 },
    { "switchx6_png", 78, 78 * 6, 6 },
    { "vcftype_png", 114, 78 * 3, 3 },
    { "switchx2_png", 22, 92, 2 },
    { "midi_png", 53, 20, 2 },
    { "smooth_png", 53, 20, 2 },
    { "keyflw_png", 53, 20, 2 },
    { "autoglide_png", 53, 20, 2 },
    { "led_png", 10, 20, 2 },
    { "thumb_png", 10, 20, 1 },
    { "key_C_png", 41, 508, 2 },
    { "key_D_png", 41, 508, 2 },
    { "key_E_png", 41, 508, 2 },
    { "key_F_png", 41, 508, 2 },
    { "key_G_png", 41, 508, 2 },
    { "key_A_png", 41, 508, 2 },
    { "key_B_png", 41, 508, 2 },
    { "key_C_last_png", 41, 508, 2 },
    { "Key_Cs_png", 27, 314, 2 },
    { "key_Ds_png", 27, 314, 2 },
    { "key_Fs_png", 27, 314, 2 },
    { "key_Gs_png", 27, 314, 2 },
    { "key_As_png", 27, 314, 2 },
    { "about_png", 1056, 400, 1 },
    { "honeycomb_png", 1180, 196, 1 },
    { "cheatsheet_png", 2110, 2100, 1 },
    { "lock_open_png", 480, 416, 1 },
    { "lock_close_png", 480, 416, 1 },
    { "bin_png", 290, 93, 1 },
};

juce::Image decode (const char* resource)
{
    int size = 0;
    const char* data = ImageData::getNamedResource (resource, size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

bool frameHasInk (const juce::Image& strip, int frame, int frameHeight)
{
    const juce::Image::BitmapData pixels (strip, 0, frame * frameHeight, strip.getWidth(), frameHeight);
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() > 0)
                return true;
    return false;
}

bool framesDiffer (const juce::Image& strip, int a, int b, int frameHeight)
{
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            if (strip.getPixelAt (x, a * frameHeight + y) != strip.getPixelAt (x, b * frameHeight + y))
                return true;
    return false;
}

void PrintTo (const PictureCase& p, std::ostream* os)
{
    *os << p.resource;
}

std::string caseName (const ::testing::TestParamInfo<PictureCase>& testCase)
{
    return testCase.param.resource;
}

class EmbeddedPicture : public ::testing::TestWithParam<PictureCase> {};
}

TEST_P (EmbeddedPicture, DecodesToItsSizeAndSplitsIntoDistinctFrames)
{
    const auto& p = GetParam();
    const auto image = decode (p.resource);
    ASSERT_TRUE (image.isValid()) << p.resource << " is missing or does not decode";

    EXPECT_EQ (image.getWidth(), p.width) << p.resource;
    EXPECT_EQ (image.getHeight(), p.height) << p.resource;
    ASSERT_EQ (p.height % p.frames, 0) << p.resource << " does not divide into " << p.frames << " frames";

    // A frame left blank or equal to its neighbour would make the control look dead at that value.
    const int frameHeight = p.height / p.frames;
    for (int f = 0; f < p.frames; ++f)
    {
        EXPECT_TRUE (frameHasInk (image, f, frameHeight)) << p.resource << " frame " << f << " is empty";
        if (f > 0)
        {
            EXPECT_TRUE (framesDiffer (image, f - 1, f, frameHeight))
                << p.resource << " frames " << f - 1 << " and " << f << " are identical";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Pictures, EmbeddedPicture, ::testing::ValuesIn (pictures), caseName);

TEST (EmbeddedPictures, HoldNothingTheEditorDoesNotName)
{
    // Catches a misspelt file (say "key_Cs.png" for "Key_Cs.png") that would leave the
    // editor's name without a picture while the stray one ships unused.
    std::set<std::string> named;
    for (const auto& p : pictures)
        named.insert (p.resource);

    for (int i = 0; i < ImageData::namedResourceListSize; ++i)
        EXPECT_EQ (named.count (ImageData::namedResourceList[i]), 1u) << ImageData::namedResourceList[i];
}

TEST (EmbeddedPictures, BackgroundIsOpaqueEverywhere)
{
    // The main section paints nothing but this picture; a transparent pixel would show
    // whatever lies behind the editor.
    const auto image = decode ("background_png");
    ASSERT_TRUE (image.isValid());

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (pixels.getPixelColour (x, y).getAlpha(), 255) << "at " << x << ", " << y;
}
