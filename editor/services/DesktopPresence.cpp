#include "DesktopPresence.h"
#include <juce_gui_basics/juce_gui_basics.h>

bool desktopIsAvailable()
{
    // Asking the desktop for its displays without an X server would try to open one.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        return false;

    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
