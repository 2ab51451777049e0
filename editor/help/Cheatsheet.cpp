#include "Cheatsheet.h"
#include <ImageData.h>

Cheatsheet::Cheatsheet()
    : image (juce::ImageCache::getFromMemory (ImageData::cheatsheet_png, ImageData::cheatsheet_pngSize))
{
    if (image.isValid())
        aspectRatio = (float) image.getHeight() / (float) image.getWidth();
}

Cheatsheet::~Cheatsheet() = default;

void Cheatsheet::mouseDown (const juce::MouseEvent&)
{
    // A click can only reach a showing sheet, so this hides it.
    setVisible (! isShowing());
}

void Cheatsheet::paint (juce::Graphics& g)
{
    if (! g.getClipBounds().isEmpty())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
