#pragma once

#include <controls/ForegroundWindowProbe.h>

// The desktop's own answer. On X11: the window manager's active window and the process id it
// records for that window; when the desktop cannot tell, whether one of this process's own
// framework windows holds the focus.
class SystemForegroundWindowProbe : public ForegroundWindowProbe
{
public:
    bool isForegroundWindowOurs() const override;

    // One shared instance for the widgets that are not given a probe of their own.
    static ForegroundWindowProbe& instance();
};
