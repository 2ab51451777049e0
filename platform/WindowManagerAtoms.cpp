// The framework's X11 declarations are only visible with this set before its header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/WindowManagerAtoms.h>

#include <juce_gui_basics/juce_gui_basics.h>
#include <algorithm>
#include <iterator>

// JUCE 7.0.5 looks these atoms up only if they already exist, once per display connection, and
// then uses them unchecked: every desktop window it creates gets a WM_PROTOCOLS property, and
// asking whether a window is minimised reads WM_STATE. On an X server without a window manager
// or an earlier client that made them (a bare Xvfb, as validators and CI use it) the atom is
// None, the request fails with BadAtom and Xlib's default error handler ends the host process.
// Creating them on the framework's own connection keeps them alive as long as the framework
// needs them (a server without clients forgets its atoms), and refreshing the framework's record
// of them makes the next window use them. The _NET_WM_* atoms it also looks up only if they exist
// are checked before every use; creating them would only pretend that a window manager runs.
void ensureWindowManagerAtoms()
{
    using juce::XWindowSystemUtilities::Atoms;

    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem->getDisplay();

    if (display == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" })
        Atoms::getCreating (display, name);

    const auto& known = windowSystem->getAtoms();

    if (known.protocols == None || known.state == None || known.changeState == None
        || std::find (std::begin (known.protocolList), std::end (known.protocolList), (Atom) None) != std::end (known.protocolList))
    {
        // The record is a plain member that the framework itself assigns after opening the display.
        const_cast<Atoms&> (known) = Atoms (display);
    }
}
