#pragma once

namespace juce { class Component; }

// The framework reads its X connection when the connection's descriptor has something to read.
// Its own round trips made elsewhere (the XSync after it destroys a window, such as a closed
// menu's; a look at where the mouse is) read whatever events have arrived by then into Xlib's
// queue and leave them there: the descriptor is quiet again, and those events (the Expose for
// what the menu covered, a button press) wait for the next byte from the server, which with
// nothing moving may never come. When events wait there, this sends the window's desktop
// window an event that the framework ignores: its arrival wakes the framework's reader, which
// hands out the whole queue in order. When nothing waits it only reads Xlib's count; without an
// X connection, or while the window has no peer, it does nothing. Message thread only.
void deliverQueuedXEvents (juce::Component& window);
