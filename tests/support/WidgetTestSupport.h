#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <stdexcept>

// Helpers for driving widgets without a display: synthetic pictures, hand-made mouse events
// and pixel reads from component snapshots.
namespace widgettest
{
    // Frame k of a synthetic strip is filled with one colour whose red byte is k.
    inline juce::Colour frameColour (int frame)    { return juce::Colour ((juce::uint8) frame, 0x55, 0xaa); }

    inline juce::Image makeStrip (int width, int frameHeight, int frames)
    {
        juce::Image strip (juce::Image::ARGB, width, frameHeight * frames, true);
        juce::Graphics g (strip);

        for (int k = 0; k < frames; ++k)
        {
            g.setColour (frameColour (k));
            g.fillRect (0, k * frameHeight, width, frameHeight);
        }

        return strip;
    }

    inline juce::Image makeFilled (int width, int height, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    // pressMs: how long ago the button went down (0 for a press made at this very moment).
    inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position,
                                        juce::ModifierKeys mods, int clicks = 1,
                                        juce::Point<float> downPosition = {}, int pressMs = 0)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, downPosition, now - juce::RelativeTime::milliseconds (pressMs), clicks, false };
    }

    inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

    inline juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    inline bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }

    inline int countPixels (const juce::Image& image, juce::Colour colour)
    {
        int n = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y) == colour ? 1 : 0;

        return n;
    }

    // The first child of type T that matches; a test that asks for a missing one fails with its name.
    template <typename T, typename Predicate>
    T& childWhere (juce::Component& parent, Predicate matches, const juce::String& what)
    {
        for (auto* c : parent.getChildren())
            if (auto* t = dynamic_cast<T*> (c); t != nullptr && matches (*t))
                return *t;

        throw std::runtime_error ("no child " + what.toStdString());
    }

    // Counts the repaints a component asks for, where no window would draw them; they go no
    // further. The component owns it once installed.
    struct RepaintCounter final : juce::CachedComponentImage
    {
        int count = 0;

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override                             { ++count; return false; }
        bool invalidate (const juce::Rectangle<int>&) override    { ++count; return false; }
        void releaseResources() override {}
    };

    inline RepaintCounter& countRepaints (juce::Component& c)
    {
        auto* counter = new RepaintCounter();
        c.setCachedComponentImage (counter);
        return *counter;
    }

    // Runs the message loop long enough for posted (asynchronous) notifications to arrive.
    inline void deliverPendingMessages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}
