#pragma once

// Asks the desktop whether this process is in front: true when no window has the focus or
// the focused window belongs to this process. Tests replace it with a fake.
class ForegroundWindowProbe
{
public:
    virtual ~ForegroundWindowProbe() = default;
    virtual bool isForegroundWindowOurs() const = 0;
};
