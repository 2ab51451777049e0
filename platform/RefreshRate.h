#pragma once

// The framework ticks every desktop window it makes at the refresh rate of the display the
// window lies on, and at 100 Hz where the display reports none (a virtual display such as Xvfb,
// some remote desktops): it paints on those ticks, and the editor runs its polls on them. Nothing
// the plug-in shows changes more often than 60 frames a second can show (the scope and meter
// every 60 ms, the keys every 50 ms), so every tick beyond that only wakes the process. This sets
// the rate the framework reads for each display to at most 60 Hz, and to 60 Hz where the display
// reports none. Windows made afterwards tick at that rate; one already there takes it up the next
// time the framework restarts its timer (when the window is moved, resized or entered). The
// framework builds its list of displays anew only when the desktop's scale changes; the editor
// calls this each time it opens. Message thread only; only where there is a desktop.
void capRefreshRate();
