#pragma once

// Makes the window-manager atoms that the framework's X11 layer relies on exist on the
// framework's own display connection. Call it on the message thread before creating any desktop
// window (an editor, an alert box); popup menus and tooltips of an open editor are then covered
// too. Cheap to call again; does nothing without an X display.
void ensureWindowManagerAtoms();
