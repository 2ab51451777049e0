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

    versionLabel->setBounds (453, 299, 420, 140);
    versionLabel->setFont (juce::Font (24.0f, juce::Font::plain));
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

void RyxAboutScreen::slide (juce::Component& image, juce::Rectangle<int> destination)
{
    // Fast at first, slowing to a stop. The proxy that stands in for the image during the slide
    // needs a display to measure; without one the image itself moves.
    animator.animateComponent (&image, destination, 1.0f, slideMs, desktopIsAvailable(), 2.0, 0.0);
}

void RyxAboutScreen::Show()
{
    ++showingSerial;
    versionLabel->setText (creditsText + versionLine(), juce::dontSendNotification);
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

void RyxAboutScreen::mouseDown (const juce::MouseEvent&)
{
    Hide();
}

void RyxAboutScreen::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));

    const auto honeycomb = embedded (ImageData::honeycomb_png, ImageData::honeycomb_pngSize);
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination;
    g.setOpacity (0.5f);
    g.drawImage (honeycomb, juce::Rectangle<float> (0.0f, 40.0f, (float) getWidth(), 100.0f), placement);
    g.drawImage (honeycomb, juce::Rectangle<float> (0.0f, (float) getHeight() - 140.0f, (float) getWidth(), 100.0f), placement);
    g.setOpacity (1.0f);
}
