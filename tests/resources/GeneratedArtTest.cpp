// The committed pictures are what the artwork generator draws today: a change to the
// painters without running zk_make_art (or a hand-edited PNG) fails here. The cheat sheet's
// texts stay readable at the size the editor shows it.

#include <Catalogue.h>
#include <CheatsheetArt.h>
#include <ImageData.h>

#include <gtest/gtest.h>

// Names the picture in test output instead of dumping the record's bytes.
void PrintTo (const PictureSpec& spec, std::ostream* os)
{
    *os << spec.name;
}

namespace
{
juce::Image embedded (const juce::String& name)
{
    int size = 0;
    const char* data = ImageData::getNamedResource ((name + "_png").toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

// PNG stores straight alpha while JUCE images are premultiplied, so a round trip may move a
// translucent pixel's premultiplied channels by one step.
constexpr int tolerance = 2;

int largestDifference (const juce::Image& a, const juce::Image& b, juce::Point<int>& where)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    int worst = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = juce::PixelARGB (pa.getPixelColour (x, y).getPixelARGB());
            const auto cb = juce::PixelARGB (pb.getPixelColour (x, y).getPixelARGB());
            const int d = juce::jmax (std::abs (ca.getAlpha() - cb.getAlpha()), std::abs (ca.getRed() - cb.getRed()),
                                      std::abs (ca.getGreen() - cb.getGreen()), std::abs (ca.getBlue() - cb.getBlue()));
            if (d > worst)
                worst = d, where = { x, y };
        }
    return worst;
}

class GeneratedPicture : public ::testing::TestWithParam<PictureSpec> {};

std::string caseName (const ::testing::TestParamInfo<PictureSpec>& testCase)
{
    return testCase.param.name;
}
}

TEST_P (GeneratedPicture, MatchesTheCommittedFile)
{
    const auto& spec = GetParam();
    const auto committed = embedded (spec.name);
    ASSERT_TRUE (committed.isValid()) << spec.name << " is not embedded";

    const auto drawn = renderPicture (spec).convertedToFormat (juce::Image::ARGB);
    const auto stored = committed.convertedToFormat (juce::Image::ARGB);
    ASSERT_EQ (drawn.getBounds(), stored.getBounds()) << spec.name;

    juce::Point<int> where;
    EXPECT_LE (largestDifference (drawn, stored, where), tolerance)
        << spec.name << ".png differs from what the generator draws, first at " << where.toString()
        << "; run build/bin/zk_make_art and commit the pictures";
}

INSTANTIATE_TEST_SUITE_P (Artwork, GeneratedPicture, ::testing::ValuesIn (pictureCatalogue()), caseName);

// The editor shows the sheet 0.55 of its 1065-pixel width wide, and at its smallest window size
// scales all of that by 0.6: there a capital of every text must still be 9 pixels high, and no
// text may be made smaller to fit its place.
TEST (CheatsheetArt, EveryTextIsLegibleAtTheSmallestWindowSize)
{
    const auto shownScale = std::round (0.55 * 1065.0) * 0.6 / 2110.0;
    const juce::Rectangle<float> sheet (0.0f, 0.0f, 2110.0f, 2100.0f);

    for (const auto& line : CheatsheetArt::textLines())
    {
        juce::GlyphArrangement capital;
        capital.addLineOfText (line.font, "H", 0.0f, 0.0f);
        juce::Path outline;
        capital.createPath (outline);

        EXPECT_GE (outline.getBounds().getHeight() * shownScale, 9.0) << line.text;
        EXPECT_LE (line.font.getStringWidthFloat (line.text) * CheatsheetArt::minimumSqueeze, line.box.getWidth())
            << line.text;
        EXPECT_LE (line.font.getHeight(), line.box.getHeight()) << line.text;
        EXPECT_TRUE (sheet.contains (line.box)) << line.text;
    }
}
