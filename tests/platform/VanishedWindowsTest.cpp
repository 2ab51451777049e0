#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/VanishedWindows.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A request on a window that no longer exists, as when a host has destroyed the window the
// editor's windows sat in: the framework's own connection shrugs it off, while any other
// connection's errors still reach the handler that the host had installed.
namespace
{
    constexpr ::Window noSuchWindow = 0x7ffffff0;

    ::Display* lastErrorDisplay = nullptr;
    int hostHandlerCalls = 0;

    int hostHandler (::Display* display, XErrorEvent*)
    {
        lastErrorDisplay = display;
        ++hostHandlerCalls;
        return 0;
    }

    void requestOnVanishedWindow (::Display* display)
    {
        auto* x = juce::X11Symbols::getInstance();
        x->xDestroyWindow (display, noSuchWindow);
        x->xSync (display, False);
    }
}

TEST (VanishedWindows, OnlyTheFrameworksConnectionIgnoresErrors)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    auto* frameworkDisplay = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_NE (frameworkDisplay, nullptr);

    auto* x = juce::X11Symbols::getInstance();
    const auto handlerBefore = x->xSetErrorHandler (hostHandler);

    tolerateVanishedWindows();
    tolerateVanishedWindows();

    requestOnVanishedWindow (frameworkDisplay);
    EXPECT_EQ (hostHandlerCalls, 0) << "the framework's connection ignores it";

    auto* hostDisplay = x->xOpenDisplay (nullptr);
    ASSERT_NE (hostDisplay, nullptr);
    requestOnVanishedWindow (hostDisplay);
    EXPECT_EQ (hostHandlerCalls, 1) << "another connection's error reaches the host's handler";
    EXPECT_EQ (lastErrorDisplay, hostDisplay);
    x->xCloseDisplay (hostDisplay);

    // What this process had before, for the tests after this one.
    x->xSetErrorHandler (handlerBefore);
}
