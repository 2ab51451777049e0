#pragma once

// A host may destroy the window it gave the editor before it closes the editor, or before the
// framework gets round to a close it put off (it does while a modal component is up); the
// framework's windows inside it go with it, and its next request on them (is the window
// minimised, destroy it) fails with BadWindow. In a plug-in the framework installs no X error
// handler, so the host's handler takes the error, and Xlib's default one ends the host.
//
// After this call, errors on the framework's own display connection are ignored, as the
// framework does in an application; errors on every other connection go to the handler that was
// there before. The handler stays until the plug-in's library is unloaded, since errors of
// requests made during a close can arrive as late as the framework's connection closes. Call it
// on the message thread before the first desktop window; cheap to call again.
void tolerateVanishedWindows();
