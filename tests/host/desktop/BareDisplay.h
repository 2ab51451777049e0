#pragma once

#include <X11/Xlib.h>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The test host's own connection to the X server, made with plain Xlib as a host without any
// toolkit makes it: it creates no atom and installs no error handler, so whatever the plug-in's
// windows need from the server the plug-in has to bring about itself, and an X error of the
// plug-in ends the process as it ends a host.
class BareDisplay
{
public:
    struct WindowBox
    {
        Window id;
        std::string name;   // the WM_NAME a toolkit gave it ("menu", "tooltip" in JUCE)
        int width = 0, height = 0;
    };

    BareDisplay();
    ~BareDisplay();

    BareDisplay (const BareDisplay&) = delete;
    BareDisplay& operator= (const BareDisplay&) = delete;

    bool isOpen() const    { return display != nullptr; }
    Display* get() const   { return display; }

    // A plain window at the top-left corner of the screen, mapped, for a plug-in to open its editor in.
    Window createWindow (int width, int height);
    void resizeWindow (Window window, int width, int height);
    // As a host quitting destroys its window, with whatever a plug-in left inside it.
    void destroyWindow (Window window);

    // The mapped windows directly inside parent.
    std::vector<WindowBox> viewableChildren (Window parent);
    // The mapped override-redirect windows on the root: the menus and tips a toolkit shows.
    std::vector<WindowBox> popups();
    // The other mapped windows on the root: those a window manager would frame and list.
    std::vector<WindowBox> viewableTopLevels();

    // Where a point of the window is on the screen.
    void toScreen (Window window, int x, int y, int& screenX, int& screenY);

    // A hash of what an area of the window shows, its child windows' pixels included: equal
    // fingerprints, an unchanged picture. 0 when the area cannot be read.
    std::size_t fingerprint (Window window, int x, int y, int width, int height);
    // The same area's pixels, row after row; empty when the area cannot be read.
    std::vector<unsigned long> pixels (Window window, int x, int y, int width, int height);

private:
    enum class Kind { any, popup, topLevel };
    std::vector<WindowBox> viewableChildren (Window parent, Kind kind);

    struct ImageRelease
    {
        void operator() (XImage* image) const;
    };

    using Image = std::unique_ptr<XImage, ImageRelease>;
    Image read (Window window, int x, int y, int width, int height);

    Display* display = nullptr;
};
