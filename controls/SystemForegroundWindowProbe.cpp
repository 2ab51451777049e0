#include <controls/SystemForegroundWindowProbe.h>

#include <juce_gui_basics/juce_gui_basics.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace
{
    enum class ActiveWindow { none, ours, someoneElses, unknown };

    // The active window may vanish between the two questions. The error that brings is
    // swallowed by a hook on our own connection: Xlib's error handler is one per process and
    // belongs to the host, whose other threads may be using it, so it is never swapped.
    int swallowError (Display*, xError*, XExtCodes*, int* result)
    {
        *result = 0;
        return True;
    }

    Display* openConnection()
    {
        auto* connection = XOpenDisplay (nullptr);

        if (connection != nullptr)
        {
            if (auto* codes = XAddExtension (connection))
                XESetError (connection, codes->extension, swallowError);
            else
            {
                XCloseDisplay (connection);
                return nullptr;
            }
        }

        return connection;
    }

    // One 32-bit item of a window property, or nothing when the window lacks it. The item's
    // type is not checked: the property names say what it is.
    std::optional<unsigned long> readProperty (Display* display, Window window, Atom property)
    {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::optional<unsigned long> value;

        if (XGetWindowProperty (display, window, property, 0, 1, False, AnyPropertyType, &actualType, &format,
                                &count, &remaining, &data) == Success
            && data != nullptr && actualType != None && format == 32 && count == 1)
            value = *reinterpret_cast<unsigned long*> (data);

        if (data != nullptr)
            XFree (data);

        return value;
    }

    // A connection of our own, so that nothing depends on the framework's display handling.
    Display* display()
    {
        static std::unique_ptr<Display, int (*) (Display*)> connection { openConnection(), XCloseDisplay };
        return connection.get();
    }

    // Without a window manager no window is recorded as active; the keyboard focus tells
    // instead. No window is in front while the focus is nowhere, follows the pointer (as the X
    // server starts out) or sits on the root window (where it falls back when the focused
    // window goes, a closed menu's for one); a focused window is looked up with the windows
    // around it, since the focus often lies on a child of the window that records its process.
    ActiveWindow askServer (Display* d, Atom pidAtom)
    {
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus (d, &focus, &revertTo);

        if (focus == None || focus == PointerRoot || focus == DefaultRootWindow (d))
            return ActiveWindow::none;

        if (pidAtom == None)
            return ActiveWindow::unknown;

        for (auto window = focus; window != None && window != DefaultRootWindow (d);)
        {
            if (const auto pid = readProperty (d, window, pidAtom))
                return *pid == (unsigned long) getpid() ? ActiveWindow::ours : ActiveWindow::someoneElses;

            Window root = None, parent = None, *children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (d, window, &root, &parent, &children, &count) == 0)
                break;

            if (children != nullptr)
                XFree (children);

            window = parent;
        }

        return ActiveWindow::unknown;
    }

    ActiveWindow askWindowManager()
    {
        auto* d = display();

        if (d == nullptr)
            return ActiveWindow::unknown;

        const auto activeAtom = XInternAtom (d, "_NET_ACTIVE_WINDOW", True);
        const auto pidAtom = XInternAtom (d, "_NET_WM_PID", True);

        if (activeAtom == None)
            return askServer (d, pidAtom);

        auto result = ActiveWindow::unknown;
        const auto active = readProperty (d, DefaultRootWindow (d), activeAtom);

        if (! active.has_value())
            result = askServer (d, pidAtom);
        else
        {
            if (*active == None)
                result = ActiveWindow::none;
            else if (pidAtom == None)
                result = ActiveWindow::unknown;
            else if (const auto pid = readProperty (d, (Window) *active, pidAtom))
                result = *pid == (unsigned long) getpid() ? ActiveWindow::ours : ActiveWindow::someoneElses;
        }

        return result;
    }
}

bool SystemForegroundWindowProbe::isForegroundWindowOurs() const
{
    switch (askWindowManager())
    {
        case ActiveWindow::none:            return true;
        case ActiveWindow::ours:            return true;
        case ActiveWindow::someoneElses:    return false;
        case ActiveWindow::unknown:         break;
    }

    return juce::Process::isForegroundProcess();
}

ForegroundWindowProbe& SystemForegroundWindowProbe::instance()
{
    static SystemForegroundWindowProbe probe;
    return probe;
}
