#include "RyxAboutScreen.h"
#include <ImageData.h>
#include <core/PluginIdentity.h>
#include <editor/services/DesktopPresence.h>

namespace
{
    juce::Image embedded (const void* data, int size)    { return juce::ImageCache::getFromMemory (data, size); }

    const char* const creditsText = "Zanthor-kyx\n"
                                    "a subtractive synthesiser by Orvalis\n";
}

RyxAboutScreen::RyxAboutScreen()
    : versionLabel (std::make_unique<juce::Label> ("lblVersionInfo", "label text"))
{
    snapshotImage.setImagePlacement (juce::RectanglePlacement::centred);
    snapshotImage.setBounds (getLocalBounds());
    snapshotImage.addMouseListener (this, true);
    addChildComponent (snapshotImage);

    pictureImage.setImage (embedded (ImageData::about_png, ImageData::about_pngSize));
    pictureImage.setImagePlacement (juce::RectanglePlacement::centred);
    pictureImage.setBounds (getLocalBounds());
    pictureImage.addMouseListener (this, true);
    addChildComponent (pictureImage);

    // Opaque: while it shows, nothing of the editor underneath is painted, slide frames included.
    setOpaque (true);

    versionLabel->setBounds (453, 299, 420, 140);
    versionLabel->setFont (juce::Font (labelFontHeight, juce::Font::plain));
    versionLabel->setJustificationType (juce::Justification::centred);
    versionLabel->setEditable (false, false, false);
    versionLabel->addMouseListener (this, false);
    pictureImage.addAndMakeVisible (*versionLabel);
}

RyxAboutScreen::~RyxAboutScreen() = default;

juce::String RyxAboutScreen::versionLine()
{
    return juce::String ("Version: ") + PluginIdentity::version + " - build date: "
           + juce::Time::getCompilationDate().toString (true, false) + " ";
}

juce::Rectangle<int> RyxAboutScreen::coveredArea() const
{
    if (auto* parent = getParentComponent())
        return parent->getLocalBounds();

    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        return display->userArea.withZeroOrigin();

    return getLocalBounds();
}

void RyxAboutScreen::fitVersionLine()
{
    // The version line is the label's widest; the font shrinks until every line fits the label's
    // width, since a line too wide would wrap its last word (the year) onto a line of its own.
    juce::Font font (labelFontHeight, juce::Font::plain);
    const auto room = (float) versionLabel->getBorderSize().subtractedFrom (versionLabel->getLocalBounds()).getWidth();
    auto widest = 0.0f;

    for (const auto& line : juce::StringArray::fromLines (versionLabel->getText()))
        widest = juce::jmax (widest, font.getStringWidthFloat (line.trimEnd()));

    // A little room to spare: the label lays its text out glyph by glyph, rounding as it goes.
    const auto fill = 0.97f;

    if (widest > room * fill)
        font.setHeight (std::floor (labelFontHeight * room * fill / widest));

    versionLabel->setFont (font);
}

void RyxAboutScreen::slide (juce::Component& image, juce::Rectangle<int> destination)
{
    slideStarted = juce::Time::getCurrentTime();

    // Fast at first, slowing to a stop. The proxy that stands in for the image during the slide
    // needs a display to measure; without one the image itself moves.
    animator.animateComponent (&image, destination, 1.0f, slideMs, desktopIsAvailable(), 2.0, 0.0);
}

void RyxAboutScreen::Show()
{
    ++showingSerial;
    versionLabel->setText (creditsText + versionLine(), juce::dontSendNotification);
    fitVersionLine();
    versionLabel->setColour (juce::Label::textColourId, juce::Colour (0xaaffff00));
    toFront (true);

    const auto area = coveredArea();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    pictureImage.setBounds (w, 0, w, h);

    // Taken while this screen is still hidden, so the picture is the editor's alone.
    if (auto* parent = getParentComponent(); parent != nullptr && ! isVisible())
        snapshotImage.setImage (parent->createComponentSnapshot ({ 0, 0, w, h }, true, 1.0f));

    snapshotImage.setBounds (0, 0, w, h);
    snapshotImage.setVisible (true);
    setAlpha (1.0f);
    setVisible (true);

    slide (snapshotImage, { -w, 0, w, h });
    slide (pictureImage, { 0, 0, w, h });
}

void RyxAboutScreen::Hide()
{
    if (animator.isAnimating())
        return;

    const auto area = coveredArea();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    slide (pictureImage, { w, 0, w, h });
    slide (snapshotImage, { 0, 0, w, h });

    juce::Timer::callAfterDelay (slideMs, [screen = SafePointer<RyxAboutScreen> (this), showing = showingSerial]
    {
        if (screen != nullptr && screen->showingSerial == showing)
            screen->setVisible (false);
    });
}

void RyxAboutScreen::mouseDown (const juce::MouseEvent& e)
{
    // Judged by when the click happened: a slide that keeps the message thread busy delivers
    // its clicks late, after the animator has already stopped.
    if (e.eventTime < slideStarted + juce::RelativeTime::milliseconds (slideMs))
        return;

    Hide();
}

void RyxAboutScreen::paintBackdrop (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff212121));

    const auto honeycomb = embedded (ImageData::honeycomb_png, ImageData::honeycomb_pngSize);
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination;
    g.setOpacity (0.5f);
    g.drawImage (honeycomb, juce::Rectangle<float> (0.0f, 40.0f, (float) width, 100.0f), placement);
    g.drawImage (honeycomb, juce::Rectangle<float> (0.0f, (float) height - 140.0f, (float) width, 100.0f), placement);
    g.setOpacity (1.0f);
}

void RyxAboutScreen::paint (juce::Graphics& g)
{
    // The backdrop is drawn once per size and pixel scale, at the screen's own pixels: each slide
    // frame then only copies it instead of scaling the honeycomb twice.
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto pixels = (getLocalBounds().toFloat() * pixelScale).getSmallestIntegerContainer();

    if (backdrop.getBounds() != pixels.withZeroOrigin())
    {
        backdrop = juce::Image (juce::Image::RGB, juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()), false);
        juce::Graphics cache (backdrop);
        cache.addTransform (juce::AffineTransform::scale (pixelScale));
        paintBackdrop (cache, getWidth(), getHeight());
    }

    g.drawImageTransformed (backdrop, juce::AffineTransform::scale (1.0f / pixelScale));
}
