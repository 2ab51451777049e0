/*
 * Reads a window's pixels straight from the X server over a connection of its own, which it closes
 * before returning, and copies them into an RGB image. Any failure along the way (no display, no
 * attributes, no image) gives an invalid image.
 */
#include "WindowCapture.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

juce::Image captureWindow (juce::ComponentPeer& peer)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    const auto window = (Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    XWindowAttributes attributes {};
    juce::Image result;

    if (XGetWindowAttributes (display, window, &attributes) != 0)
    {
        if (auto* shot = XGetImage (display, window, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height,
                                    AllPlanes, ZPixmap))
        {
            result = juce::Image (juce::Image::RGB, attributes.width, attributes.height, false);
            juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < attributes.height; ++y)
                for (int x = 0; x < attributes.width; ++x)
                {
                    const auto p = XGetPixel (shot, x, y);
                    // Each pixel value is read as red in bits 16–23, green in bits 8–15 and blue
                    // in bits 0–7.
                    pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff),
                                                               (juce::uint8) ((p >> 8) & 0xff),
                                                               (juce::uint8) (p & 0xff)));
                }

            XDestroyImage (shot);
        }
    }

    XCloseDisplay (display);
    return result;
}
