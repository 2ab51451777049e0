/*
 * Wraps one Xlib connection, opened in the constructor and closed in the destructor, that every
 * other method uses. Methods that change a window end with XSync, so that later queries and the
 * plug-in's own connection see the change. The window lists grab the server, walk the children of
 * one window and keep those that are viewable and of the asked kind, naming each through
 * windowName. Pixel reads go through read, whose XImage is freed by the Image deleter; fingerprint
 * hashes the image's raw bytes, and pixels decodes them one at a time.
 */
#include "BareDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <functional>
#include <string_view>

namespace
{
    // Reads at most 64 32-bit units (256 bytes) of WM_NAME, so a longer name comes back cut short.
    // Only 8-bit data is taken as text, so a missing property or one of another format gives an
    // empty string.
    std::string windowName (Display* display, Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::string name;

        // Any type: JUCE writes WM_NAME as UTF8_STRING, which XFetchName does not return.
        if (XGetWindowProperty (display, window, XA_WM_NAME, 0, 64, False, AnyPropertyType, &type, &format,
                                &count, &remaining, &data) == Success
            && data != nullptr && format == 8)
            name.assign (reinterpret_cast<const char*> (data), count);

        // Freed whenever the server returned data, including when its format was not 8 and it was
        // not used.
        if (data != nullptr)
            XFree (data);

        return name;
    }
}

BareDisplay::BareDisplay()
{
    // Before any other Xlib call of the process, as a host does: the VST2 build's windows are
    // served from a thread of the plug-in's own.
    XInitThreads();
    // nullptr when no server can be reached; isOpen reports it, and the other methods assume an
    // open connection.
    display = XOpenDisplay (nullptr);
}

BareDisplay::~BareDisplay()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

// Zero border and a black background. The XSync makes the create and map requests reach the server
// before the id is handed to a plug-in on another connection.
Window BareDisplay::createWindow (int width, int height)
{
    const int screen = DefaultScreen (display);
    const auto window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, (unsigned) width,
                                             (unsigned) height, 0, BlackPixel (display, screen),
                                             BlackPixel (display, screen));
    XMapWindow (display, window);
    XSync (display, False);
    return window;
}

void BareDisplay::resizeWindow (Window window, int width, int height)
{
    // Synced so that sizes and pictures read afterwards already see the new size.
    XResizeWindow (display, window, (unsigned) width, (unsigned) height);
    XSync (display, False);
}

std::vector<BareDisplay::WindowBox> BareDisplay::viewableChildren (Window parent)
{
    return viewableChildren (parent, Kind::any);
}

std::vector<BareDisplay::WindowBox> BareDisplay::popups()
{
    return viewableChildren (DefaultRootWindow (display), Kind::popup);
}

std::vector<BareDisplay::WindowBox> BareDisplay::viewableTopLevels()
{
    return viewableChildren (DefaultRootWindow (display), Kind::topLevel);
}

// Kind::any keeps every viewable child, popup only the override-redirect ones, and topLevel only
// the rest. For example, a mapped tooltip on the root is kept for popup and skipped for topLevel.
std::vector<BareDisplay::WindowBox> BareDisplay::viewableChildren (Window parent, Kind kind)
{
    std::vector<WindowBox> found;

    // The plug-in creates and destroys its windows on a connection of its own while this looks:
    // holding the server keeps every listed window alive until it has been asked about, where a
    // window gone in between would end the process with BadWindow.
    XGrabServer (display);

    Window root = None, parentOfParent = None, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            // A child whose attributes cannot be read is skipped rather than listed.
            if (XGetWindowAttributes (display, children[i], &attributes) == 0
                || attributes.map_state != IsViewable
                || (kind == Kind::popup && ! attributes.override_redirect)
                || (kind == Kind::topLevel && attributes.override_redirect))
                continue;

            found.push_back ({ children[i], windowName (display, children[i]), attributes.width, attributes.height });
        }
    }

    if (children != nullptr)
        XFree (children);

    // The ungrab is synced before returning, so the plug-in's connection, which the grab held up,
    // is served again.
    XUngrabServer (display);
    XSync (display, False);
    return found;
}

void BareDisplay::toScreen (Window window, int x, int y, int& screenX, int& screenY)
{
    Window child = None;
    // The result and child are ignored; screenX and screenY are written by the call.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &screenX, &screenY, &child);
}

void BareDisplay::destroyWindow (Window window)
{
    XDestroyWindow (display, window);
    XSync (display, False);
}

void BareDisplay::ImageRelease::operator() (XImage* image) const
{
    XDestroyImage (image);
}

BareDisplay::Image BareDisplay::read (Window window, int x, int y, int width, int height)
{
    // XGetImage gives nullptr when the area cannot be read, and the Image is then empty.
    return Image (XGetImage (display, window, x, y, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap));
}

std::size_t BareDisplay::fingerprint (Window window, int x, int y, int width, int height)
{
    const auto image = read (window, x, y, width, height);

    if (image == nullptr)
        return 0;

    // Hashes whole scan lines, padding included: a 100 by 10 area at 4 bytes per pixel with no
    // padding gives 400 by 10, that is 4000 bytes.
    const std::string_view bytes (image->data, (size_t) image->bytes_per_line * (size_t) image->height);
    return std::hash<std::string_view>() (bytes);
}

std::vector<unsigned long> BareDisplay::pixels (Window window, int x, int y, int width, int height)
{
    std::vector<unsigned long> found;

    // Row-major, so the pixel at (column, row) ends up at index row * width + column.
    if (const auto image = read (window, x, y, width, height))
        for (int row = 0; row < image->height; ++row)
            for (int column = 0; column < image->width; ++column)
                found.push_back (XGetPixel (image.get(), column, row));

    return found;
}
