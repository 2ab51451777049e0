#pragma once

#include <controls/ForegroundWindowProbe.h>

// The desktop's own answer, through the windowing system that the framework talks to.
class SystemForegroundWindowProbe : public ForegroundWindowProbe
{
public:
    bool isForegroundWindowOurs() const override;

    // One shared instance for the widgets that are not given a probe of their own.
    static ForegroundWindowProbe& instance();
};
