#include <controls/SystemForegroundWindowProbe.h>

#include <juce_gui_basics/juce_gui_basics.h>

bool SystemForegroundWindowProbe::isForegroundWindowOurs() const
{
    // On X11 the framework tracks whether one of this process's windows holds the focus.
    return juce::Process::isForegroundProcess();
}

ForegroundWindowProbe& SystemForegroundWindowProbe::instance()
{
    static SystemForegroundWindowProbe probe;
    return probe;
}
