#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

// Runs the window's polls on the refresh ticks that the framework gives every desktop window
// anyway, instead of on timers of their own: each poll runs on the first tick after its period
// has passed, so the polls wake the process no more often than the window's refresh already
// does. Nothing runs while the component has no window on the desktop, where nothing of it shows.
class PollClock
{
public:
    explicit PollClock (juce::Component& window);

    // Polls run in the order they were added, each every periodMs on average.
    void add (int periodMs, std::function<void()> poll);

    // The refresh tick: runs every poll that is due at nowMs.
    void tick (juce::uint32 nowMs);

private:
    struct Poll
    {
        juce::uint32 periodMs;
        std::function<void()> run;
        juce::uint32 dueMs;
    };

    std::vector<Poll> polls;
    juce::VBlankAttachment refresh;
};
