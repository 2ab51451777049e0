#include <controls/myToolTipWindow.h>
#include <platform/WindowManagerAtoms.h>

#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <functional>
#include <memory>

// Runs on a fresh X server of its own (see CMakeLists.txt): the pointer is moved there by the
// X server itself, so the tip hears the mouse the way it does in a host.
namespace
{
    struct InFront : public ForegroundWindowProbe
    {
        bool isForegroundWindowOurs() const override    { return true; }
    };

    struct Control : public juce::Component, public juce::SettableTooltipClient
    {
        Control()    { setTooltip ("Cutoff frequency"); }
    };

    // A desktop window at (100, 100) with one control that has a tip, at (150, 150) on screen.
    struct Surface
    {
        Surface()
        {
            area.setBounds (100, 100, 300, 200);
            control.setBounds (50, 50, 100, 50);
            area.addAndMakeVisible (control);
            area.addToDesktop (0);
            area.setVisible (true);
        }

        juce::Component area;
        Control control;
    };

    void movePointer (int x, int y)
    {
        auto* display = XOpenDisplay (nullptr);
        XWarpPointer (display, None, DefaultRootWindow (display), 0, 0, 0, 0, x, y);
        XSync (display, False);
        XCloseDisplay (display);
    }

    void serveFor (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    bool serveUntil (const std::function<bool()>& done)
    {
        for (int i = 0; i < 300 && ! done(); ++i)
            serveFor (10);

        return done();
    }

    constexpr int aWhile = myToolTipWindow::quietMs + 600;

    // The surface on the desktop with the pointer away from it, and a tip watching it.
    class TipOverSurface : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "needs an X display";

            ensureWindowManagerAtoms();
            movePointer (1000, 900);
            surface = std::make_unique<Surface>();
            tip = std::make_unique<myToolTipWindow> (foreground);
            tip->watch (surface->area);
            ASSERT_TRUE (serveUntil ([&] { return surface->area.isShowing(); }));
        }

        void TearDown() override
        {
            tip.reset();
            surface.reset();
        }

        InFront foreground;
        std::unique_ptr<Surface> surface;
        std::unique_ptr<myToolTipWindow> tip;
    };
}

TEST_F (TipOverSurface, LooksAtTheMouseOnlyAfterItMovedOnTheAreaOrWhileATipShows)
{
    serveFor (aWhile);
    EXPECT_FALSE (tip->isPolling()) << "the mouse is elsewhere and nothing moved on the area";

    movePointer (200, 170);
    ASSERT_TRUE (serveUntil ([&] { return tip->isVisible(); })) << "resting on the control shows its tip";
    serveFor (aWhile);
    EXPECT_TRUE (tip->isVisible());
    EXPECT_TRUE (tip->isPolling()) << "a tip that shows stays watched";

    tip->enabled = false;
    EXPECT_TRUE (serveUntil ([&] { return ! tip->isVisible(); })) << "switching the tips off hides it, the mouse at rest";
    tip->enabled = true;

    movePointer (210, 175);
    ASSERT_TRUE (serveUntil ([&] { return tip->isVisible(); })) << "a move on the control wakes the tip again";

    movePointer (1000, 900);
    EXPECT_TRUE (serveUntil ([&] { return ! tip->isVisible(); })) << "leaving the area hides the tip";
    serveFor (aWhile);
    EXPECT_FALSE (tip->isPolling()) << "and then it stops looking";
}

// The framework counts a tip's delay from the first poll that finds the control, which a busy
// machine may hold back; a tip due after the quiet spell must still come.
TEST_F (TipOverSurface, KeepsLookingWhileATipIsDue)
{
    tip->setMillisecondsBeforeTipAppears (myToolTipWindow::quietMs + 500);
    movePointer (200, 170);
    EXPECT_TRUE (serveUntil ([&] { return tip->isVisible(); })) << "the tip comes after the quiet spell";
}
