#pragma once

#include <X11/Xlib.h>

// Pointer and keyboard events made on the X server through the XTest extension: to the windows
// under the pointer they are what a user's mouse and keys make.
class FakeInput
{
public:
    explicit FakeInput (Display* display);

    bool isAvailable() const    { return available; }

    void movePointer (int screenX, int screenY);
    // Presses and releases a button where the pointer is (1 left, 3 right).
    void click (unsigned int button);
    void pressKey (KeySym key);

private:
    Display* display;
    bool available = false;
};
