/*
 * Drives the X server's pointer and keyboard through XTest, and each call waits with XSync until
 * the server has handled its events.
 */
#include "FakeInput.h"

#include <X11/extensions/XTest.h>

FakeInput::FakeInput (Display* d) : display (d)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Stays false without a display or without XTest; the other methods do not check it, so
    // callers test isAvailable before using them.
    available = display != nullptr && XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);
}

void FakeInput::movePointer (int screenX, int screenY)
{
    // Screen -1 moves the pointer on the current screen.
    XTestFakeMotionEvent (display, -1, screenX, screenY, CurrentTime);
    XSync (display, False);
}

void FakeInput::click (unsigned int button)
{
    XTestFakeButtonEvent (display, button, True, CurrentTime);
    // A press then a release makes one click.
    XTestFakeButtonEvent (display, button, False, CurrentTime);
    XSync (display, False);
}

void FakeInput::pressKey (KeySym key)
{
    // A keysym that maps to no key gives keycode 0.
    const auto code = XKeysymToKeycode (display, key);
    XTestFakeKeyEvent (display, code, True, CurrentTime);
    XTestFakeKeyEvent (display, code, False, CurrentTime);
    XSync (display, False);
}
