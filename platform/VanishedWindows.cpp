// The framework's X11 declarations are only visible with this set before its header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/VanishedWindows.h>

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <dlfcn.h>

namespace
{
    using SetErrorHandler = XErrorHandler (*) (XErrorHandler);

    std::atomic<XErrorHandler> previousHandler { nullptr };

    int ignoreFrameworkErrors (::Display* display, XErrorEvent* event)
    {
        // Without creating it: the framework's window system may already be gone, and an error
        // handler must not open a connection.
        if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
            if (display == windowSystem->getDisplay())
                return 0;

        if (auto handler = previousHandler.load())
            return handler (display, event);

        return 0;
    }

    // Holds Xlib itself rather than the framework's table of its symbols, which goes with the
    // framework's window system: the host's handler must be put back when the library is unloaded,
    // or Xlib would call into unloaded code. Something that replaced ours meanwhile stays.
    class HandlerInstallation
    {
    public:
        HandlerInstallation()
        {
            library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);

            if (library != nullptr)
                setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (library, "XSetErrorHandler"));

            if (setErrorHandler != nullptr)
                previousHandler = setErrorHandler (ignoreFrameworkErrors);
        }

        ~HandlerInstallation()
        {
            if (setErrorHandler != nullptr)
            {
                const auto current = setErrorHandler (previousHandler.load());

                if (current != ignoreFrameworkErrors)
                    setErrorHandler (current);
            }

            if (library != nullptr)
                dlclose (library);
        }

        HandlerInstallation (const HandlerInstallation&) = delete;
        HandlerInstallation& operator= (const HandlerInstallation&) = delete;

    private:
        void* library = nullptr;
        SetErrorHandler setErrorHandler = nullptr;
    };
}

void tolerateVanishedWindows()
{
    // Only once the framework has its connection: Xlib is loaded then, and there is something to guard.
    if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
        return;

    static HandlerInstallation installation;
}
