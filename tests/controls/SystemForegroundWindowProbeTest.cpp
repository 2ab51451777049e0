#include <controls/SystemForegroundWindowProbe.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

// Runs on a fresh X server of its own (see CMakeLists.txt), where this test plays the window
// manager: it sets the root's active window and the process id recorded for it.
namespace
{
    int handlerChanges = 0;
    int errorsSeenByProcessHandler = 0;

    int countError (Display*, XErrorEvent*)
    {
        ++errorsSeenByProcessHandler;
        return 0;
    }

    struct WindowManagerStandIn
    {
        WindowManagerStandIn() : display (XOpenDisplay (nullptr)) {}
        ~WindowManagerStandIn()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        void setProperty (Window window, const char* name, unsigned long value)
        {
            XChangeProperty (display, window, XInternAtom (display, name, False), XA_WINDOW, 32,
                             PropModeReplace, reinterpret_cast<unsigned char*> (&value), 1);
            XSync (display, False);
        }

        Window makeWindow()    { return XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, 0, 0); }

        Display* const display;
    };
}

// Counts every change of the process-wide handler: it belongs to the host, so the probe must
// never swap it, not even for a moment.
extern "C" XErrorHandler XSetErrorHandler (XErrorHandler handler)
{
    ++handlerChanges;
    static auto* real = reinterpret_cast<XErrorHandler (*) (XErrorHandler)> (dlsym (RTLD_NEXT, "XSetErrorHandler"));
    return real (handler);
}

TEST (SystemForegroundWindowProbe, AsksTheWindowManagerWithoutTouchingTheHostsErrorHandler)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    WindowManagerStandIn manager;
    ASSERT_NE (manager.display, nullptr);
    XSetErrorHandler (countError);
    const auto root = DefaultRootWindow (manager.display);
    const auto window = manager.makeWindow();
    const auto pid = (unsigned long) getpid();

    struct Case { const char* what; Window active; unsigned long recordedPid; bool expected; };
    const Case cases[] = {
        { "no window is active",                 None,      0,       true },
        { "the active window is ours",           window,    pid,     true },
        { "another process's window is active",  window,    pid + 1, false },
        // Gone before the probe asks for its process: the desktop cannot tell, and without a
        // focused window of the framework's this process is not in front.
        { "the active window no longer exists",  window + 1000, 0,   false },
    };

    for (const auto& c : cases)
    {
        manager.setProperty (window, "_NET_WM_PID", c.recordedPid);
        manager.setProperty (root, "_NET_ACTIVE_WINDOW", c.active);
        handlerChanges = 0;

        EXPECT_EQ (SystemForegroundWindowProbe().isForegroundWindowOurs(), c.expected) << c.what;
        EXPECT_EQ (handlerChanges, 0) << c.what;
    }

    // No window manager records an active window: the keyboard focus tells, where it can.
    XDeleteProperty (manager.display, root, XInternAtom (manager.display, "_NET_ACTIVE_WINDOW", False));
    const auto child = XCreateSimpleWindow (manager.display, window, 0, 0, 5, 5, 0, 0, 0);
    const auto unrecorded = manager.makeWindow();

    for (auto w : { window, child, unrecorded })
        XMapWindow (manager.display, w);

    struct FocusCase { const char* what; Window focus; unsigned long recordedPid; bool expected; };
    const FocusCase focusCases[] = {
        { "the focus follows the pointer",               PointerRoot, pid,     true },
        { "the focus is nowhere",                        None,        pid,     true },
        { "the focus fell back to the root window",      root,        pid,     true },
        { "a child of our window has the focus",         child,       pid,     true },
        { "another process's window has the focus",      window,      pid + 1, false },
        { "a child of another process's window has it",  child,       pid + 1, false },
        // Whose window it is nothing says; without a focused window of the framework's this
        // process is not in front.
        { "a window of no recorded process has it",      unrecorded,  pid,     false },
    };

    for (const auto& c : focusCases)
    {
        manager.setProperty (window, "_NET_WM_PID", c.recordedPid);
        XSetInputFocus (manager.display, c.focus, RevertToNone, CurrentTime);
        XSync (manager.display, False);
        EXPECT_EQ (SystemForegroundWindowProbe().isForegroundWindowOurs(), c.expected) << c.what;
    }

    EXPECT_EQ (errorsSeenByProcessHandler, 0);
}
