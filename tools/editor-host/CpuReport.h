#pragma once

#include <juce_events/juce_events.h>
#include <functional>
#include <optional>

// Measures the CPU time this process uses over a span of wall-clock time: in all, and by one
// thread of it (the host's audio thread, which is the host's own pacing and the plug-in's sound),
// so that what is left is the window's share. Starts after a settling time, so that opening the
// window is not counted, nor the first second in which the tooltip still watches the mouse that
// the window appeared under. Message thread only.
class CpuReport final : private juce::Timer
{
public:
    // `done` receives the report line once `seconds` have been measured.
    CpuReport (double seconds, juce::Thread::ThreadID audioThread, std::function<void (const juce::String&)> done);

    static constexpr int settleMs = 2500;

private:
    struct Reading
    {
        double wall = 0, process = 0, audio = 0;
    };

    Reading read() const;
    void timerCallback() override;

    const double seconds;
    const juce::Thread::ThreadID audioThread;
    std::function<void (const juce::String&)> done;
    std::optional<Reading> start;
};
