#include <platform/RefreshRate.h>

#include <juce_gui_basics/juce_gui_basics.h>

void capRefreshRate()
{
    constexpr double capHz = 60.0;

    // The list is a plain member of the desktop that the framework fills from the X server and
    // reads again whenever it starts a window's refresh timer.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());

    for (auto& display : displays.displays)
        if (! (display.verticalFrequencyHz.value_or (0.0) >= 1.0 && *display.verticalFrequencyHz <= capHz))
            display.verticalFrequencyHz = capHz;
}
