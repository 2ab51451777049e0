// The framework's X11 declarations are only visible with this set before its header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/QueuedXEvents.h>

#include <juce_gui_basics/juce_gui_basics.h>

void deliverQueuedXEvents (juce::ComponentPeer& peer)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();

    if (display == nullptr || window == 0)
        return;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (x->xEventsQueued (display, QueuedAlready) == 0)
        return;

    // A type of our own: the framework passes client messages it does not know over.
    static const auto wake = juce::XWindowSystemUtilities::Atoms::getCreating (display, "ZANTHOR_KYX_WAKE");

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wake;
    event.xclient.format = 32;
    x->xSendEvent (display, window, False, NoEventMask, &event);
    x->xFlush (display);
}
