#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/QueuedXEvents.h>
#include <platform/WindowManagerAtoms.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct PaintedWindow : public juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            ++paints;
        }

        int paints = 0;
    };

    // In short slices, as a host's loop serves the framework between its own work.
    void serveFor (int ms)
    {
        for (int served = 0; served < ms; served += 10)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
}

// Another client has part of the window exposed, and the framework's connection then makes a
// round trip of its own, as it does after destroying a closed menu's window: the Expose lands in
// Xlib's queue, where the framework leaves it.
TEST (QueuedXEvents, AnExposeLeftInXlibsQueueIsDrawnOnceDelivered)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    ensureWindowManagerAtoms();
    PaintedWindow window;
    window.setBounds (10, 10, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);

    for (int i = 0; i < 500 && window.paints == 0; ++i)
        serveFor (10);

    ASSERT_GT (window.paints, 0);
    serveFor (300);

    auto* x = juce::X11Symbols::getInstance();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto handle = (::Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();

    auto* other = x->xOpenDisplay (nullptr);
    ASSERT_NE (other, nullptr);
    x->xClearArea (other, handle, 0, 0, 50, 50, True);
    x->xSync (other, False);
    x->xCloseDisplay (other);
    x->xSync (display, False);

    window.paints = 0;
    serveFor (500);
    EXPECT_EQ (window.paints, 0) << "the framework left the Expose waiting";

    // As the editor's refresh ticks call it.
    const auto tick = [&]
    {
        deliverQueuedXEvents (window);
        serveFor (10);
    };

    for (int i = 0; i < 500 && window.paints == 0; ++i)
        tick();

    EXPECT_GT (window.paints, 0) << "delivered, it is drawn";
    serveFor (300);

    window.paints = 0;

    for (int i = 0; i < 30; ++i)
        tick();

    EXPECT_EQ (window.paints, 0) << "with nothing waiting nothing is sent or drawn";
}
