#pragma once

#include <controls/ForegroundWindowProbe.h>

// The desktop's own answer. On X11: the window manager's active window and the process id it
// records for that window; without a window manager, the window that holds the keyboard focus
// and the process id recorded for it or for a window around it; when neither tells, whether one
// of this process's own framework windows holds the focus.
class SystemForegroundWindowProbe : public ForegroundWindowProbe
{
public:
    bool isForegroundWindowOurs() const override;

    // One shared instance for the widgets that are not given a probe of their own.
    static ForegroundWindowProbe& instance();
};
