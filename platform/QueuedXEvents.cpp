// The framework's X11 declarations are only visible with this set before its header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/QueuedXEvents.h>

#include <juce_gui_basics/juce_gui_basics.h>

void deliverQueuedXEvents (juce::Component& window)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;

    // The refresh tick comes up to sixty times a second and nearly always finds the queue empty,
    // so this look at its length comes first and takes neither the lock nor the peer: the
    // queue is filled only by reads of the connection, which the framework makes on the message
    // thread, this one. The locked test below decides.
    if (display == nullptr || QLength (display) == 0)
        return;

    auto* peer = window.getPeer();
    const auto handle = peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : ::Window {};

    if (handle == 0)
        return;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (x->xEventsQueued (display, QueuedAlready) == 0)
        return;

    // A type of our own: the framework passes client messages it does not know over.
    static const auto wake = juce::XWindowSystemUtilities::Atoms::getCreating (display, "ZANTHOR_KYX_WAKE");

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = handle;
    event.xclient.message_type = wake;
    event.xclient.format = 32;
    x->xSendEvent (display, handle, False, NoEventMask, &event);
    x->xFlush (display);
}
