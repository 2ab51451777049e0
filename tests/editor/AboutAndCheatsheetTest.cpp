/*
 * Tests the about screen and the cheatsheet picture. The AboutScreen fixture sizes RyxAboutScreen
 * to fill an editor-sized parent and then finds its version label. Tests check the label's last
 * line, its place, its colour and that none of its lines wraps. They also drive the screen's slide
 * in and slide out by calling mouseDown and Show/Hide directly and pumping the message loop for
 * slideMs-based spans. Cheatsheet is compared against its embedded picture by sampling brightness
 * on a grid.
 */
#include <editor/about/RyxAboutScreen.h>
#include <editor/help/Cheatsheet.h>
#include <ImageData.h>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace
{
    // Runs the message loop for ms milliseconds so that the timer-driven slides can advance.
    void pumpMessages (int ms)    { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // A click on c that happened at the given time (by default now), whenever it is handled.
    juce::MouseEvent clickOn (juce::Component& c, juce::Time when = juce::Time::getCurrentTime())
    {
        // The event time and the mouse-down time are both set to when, so a click can carry a time
        // other than the moment it is handled.
        return { juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f },
                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                 0, 0, 0, 0, &c, &c, when, { 10.0f, 10.0f }, when, 1, false };
    }

    // The lines the label draws its text in: it word-wraps whatever is wider than its text area.
    int drawnLines (const juce::Label& label)
    {
        // The text area is the bounds less the border. The text is laid out in that width with the
        // label's own font and justification, and each distinct glyph baseline counts as one drawn
        // line.
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        juce::GlyphArrangement glyphs;
        glyphs.addJustifiedText (label.getFont(), label.getText(), 0.0f, 0.0f, (float) area.getWidth(),
                                 label.getJustificationType());

        std::set<float> baselines;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            baselines.insert (glyphs.getGlyph (i).getBaselineY());

        return (int) baselines.size();
    }

    juce::Label* versionLabel (RyxAboutScreen& screen)
    {
        // The label sits two levels down, inside one of the screen's children.
        for (auto* image : screen.getChildren())
            for (auto* child : image->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getName() == "lblVersionInfo")
                    return label;

        return nullptr;
    }

    struct AboutScreen : testing::Test
    {
        juce::Component window;
        RyxAboutScreen screen;

        AboutScreen()
        {
            // The screen fills a parent the size of the editor. addChildComponent leaves it hidden
            // until Show is called.
            window.setSize (1065, 752);
            screen.setBounds (window.getLocalBounds());
            window.addChildComponent (screen);
        }

        // The screen is detached from the window before either member is destroyed.
        ~AboutScreen() override    { window.removeAllChildren(); }
    };
}

TEST_F (AboutScreen, EndsItsTextWithTheVersionLine)
{
    screen.Show();
    auto* label = versionLabel (screen);
    ASSERT_NE (label, nullptr);

    const auto lastLine = juce::StringArray::fromLines (label->getText()).strings.getLast();
    EXPECT_EQ (lastLine, RyxAboutScreen::versionLine());
    // The build date is a day of one or two digits, a three-letter month and a four-digit year,
    // followed by a trailing space.
    EXPECT_TRUE (std::regex_match (lastLine.toStdString(),
                                   std::regex ("Version: 3\\.1\\.0 - build date: [0-9]{1,2} [A-Z][a-z]{2} [0-9]{4} ")))
        << lastLine;
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (453, 299, 420, 140));
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xaaffff00));
}

TEST_F (AboutScreen, DrawsTheVersionLineOnALineOfItsOwn)
{
    screen.Show();
    auto* label = versionLabel (screen);
    ASSERT_NE (label, nullptr);

    const auto lines = juce::StringArray::fromLines (label->getText()).size();
    // Equal counts mean that no line of the text was wrapped into two.
    EXPECT_EQ (drawnLines (*label), lines) << "a line of the label wraps";
    EXPECT_GT (label->getFont().getHeight(), 18.0f) << "still readable";
}

TEST_F (AboutScreen, IgnoresAClickMadeDuringTheSlideThatIsHandledAfterIt)
{
    const auto shown = juce::Time::getCurrentTime();
    screen.Show();
    pumpMessages (RyxAboutScreen::slideMs + 200);

    // A busy message thread hands a click over late: by then the slide has ended.
    screen.mouseDown (clickOn (screen, shown + juce::RelativeTime::milliseconds (1200)));
    pumpMessages (RyxAboutScreen::slideMs + 200);
    EXPECT_TRUE (screen.isVisible());

    screen.mouseDown (clickOn (screen));
    pumpMessages (RyxAboutScreen::slideMs + 200);
    EXPECT_FALSE (screen.isVisible());
}

TEST_F (AboutScreen, IgnoresClicksWhileItSlidesAndHidesAfterSlidingOut)
{
    screen.Show();
    EXPECT_TRUE (screen.isVisible());
    screen.mouseDown (clickOn (screen));   // during the slide in: lost

    pumpMessages (RyxAboutScreen::slideMs + 200);
    EXPECT_TRUE (screen.isVisible());

    screen.mouseDown (clickOn (screen));
    screen.mouseDown (clickOn (screen));   // the same click through a second listener: refused
    // Half a slide later the screen is still visible: it turns invisible only when the slide out
    // ends.
    pumpMessages (RyxAboutScreen::slideMs / 2);
    EXPECT_TRUE (screen.isVisible());
    pumpMessages (RyxAboutScreen::slideMs / 2 + 200);
    EXPECT_FALSE (screen.isVisible());
}

TEST_F (AboutScreen, AHideNeverEndsALaterShowingOrOutlivesTheScreen)
{
    screen.Show();
    pumpMessages (RyxAboutScreen::slideMs + 100);
    // Hide is followed by Show within 100 ms, so the pending end of the hide must not hide the new
    // showing.
    screen.Hide();
    pumpMessages (100);
    screen.Show();
    pumpMessages (RyxAboutScreen::slideMs);
    EXPECT_TRUE (screen.isVisible());

    auto doomed = std::make_unique<RyxAboutScreen>();
    doomed->setBounds (window.getLocalBounds());
    window.addChildComponent (*doomed);
    doomed->Show();
    pumpMessages (RyxAboutScreen::slideMs + 100);
    doomed->Hide();
    // The screen is destroyed in the middle of its slide out. Pumping afterwards must not reach
    // it, and SUCCEED marks that the test got this far.
    doomed.reset();
    pumpMessages (RyxAboutScreen::slideMs + 100);
    SUCCEED();
}

TEST (Cheatsheet, DrawsTheWholePictureInItsBounds)
{
    Cheatsheet sheet;
    // The ratio is the picture's width over its height.
    EXPECT_FLOAT_EQ (sheet.aspectRatio, 2100.0f / 2110.0f);

    sheet.setBounds (0, 0, 586, 583);
    const auto shot = sheet.createComponentSnapshot (sheet.getLocalBounds(), false, 1.0f);
    const auto picture = juce::ImageCache::getFromMemory (ImageData::cheatsheet_png, ImageData::cheatsheet_pngSize);

    const auto expected = picture.rescaled (586, 583, juce::Graphics::highResamplingQuality);
    double difference = 0.0;
    int samples = 0;

    // The grid starts at 5 with a step of 29, giving 21 columns and 20 rows, so 420 points. A mean
    // brightness difference under 0.05 leaves room for differences between the two rescalings.
    for (int y = 5; y < 583; y += 29)
        for (int x = 5; x < 586; x += 29, ++samples)
            difference += std::abs (shot.getPixelAt (x, y).getBrightness() - expected.getPixelAt (x, y).getBrightness());

    EXPECT_LT (difference / samples, 0.05);
}
