#include "PollClock.h"

PollClock::PollClock (juce::Component& window)
    : refresh (&window, [this] { tick (juce::Time::getMillisecondCounter()); })
{
}

void PollClock::add (int periodMs, std::function<void()> poll)
{
    const auto period = (juce::uint32) juce::jmax (1, periodMs);
    polls.push_back ({ period, std::move (poll), juce::Time::getMillisecondCounter() + period });
}

void PollClock::tick (juce::uint32 nowMs)
{
    for (auto& poll : polls)
    {
        // Counter arithmetic that survives the millisecond counter wrapping round.
        if ((juce::int32) (nowMs - poll.dueMs) < 0)
            continue;

        // The next one keeps the period's pace across ticks that come a little late, but never
        // catches up on a backlog (a window that was off the desktop, a stalled message loop).
        poll.dueMs += poll.periodMs;

        if ((juce::int32) (nowMs - poll.dueMs) >= 0)
            poll.dueMs = nowMs + poll.periodMs;

        poll.run();
    }
}
