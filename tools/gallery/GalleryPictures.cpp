/*
 * Looks up embedded pictures by resource name and decodes them through JUCE's image cache,
 * reporting unknown names on stderr.
 */
#include "GalleryPictures.h"

#include <ImageData.h>
#include <juce_gui_basics/juce_gui_basics.h>

juce::Image GalleryPictures::get (const char* resourceName)
{
    int size = 0;

    if (const auto* data = ImageData::getNamedResource (resourceName, size))
        return juce::ImageCache::getFromMemory (data, size);

    std::cerr << "zanthor-gallery: no picture named " << resourceName << std::endl;
    return {};
}
