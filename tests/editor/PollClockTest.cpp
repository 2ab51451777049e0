#include <editor/window/PollClock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
    // A clock on a component without a desktop window, its ticks given by hand at 10 ms apart
    // with the jitter a loaded machine adds, as the framework's refresh gives them.
    struct Ticked
    {
        juce::Component window;
        PollClock clock { window };
        std::string runs;
        juce::uint32 start = 0;

        Ticked()
        {
            clock.add (50, [this] { runs += 'w'; });
            clock.add (60, [this] { runs += 's'; });
            clock.add (200, [this] { runs += 'b'; });
            start = juce::Time::getMillisecondCounter();
        }

        void tickFor (juce::uint32 fromMs, juce::uint32 toMs)
        {
            for (auto t = fromMs; t < toMs; t += 10)
                clock.tick (start + t + (t / 10) % 3);
        }

        long count (char poll) const    { return std::count (runs.begin(), runs.end(), poll); }
    };
}

TEST (PollClock, RunsEachPollAtItsOwnPaceOnTheRefreshTicks)
{
    Ticked t;
    t.tickFor (0, 1010);

    EXPECT_EQ (t.count ('w'), 20);
    EXPECT_EQ (t.count ('s'), 16);
    EXPECT_EQ (t.count ('b'), 5);
    EXPECT_EQ (t.runs.substr (0, 3), "wsw") << "the first runs come after their periods, in the order added";
}

TEST (PollClock, NeitherRunsEarlyNorCatchesUpAfterAStall)
{
    Ticked t;
    t.tickFor (0, 40);
    EXPECT_EQ (t.runs, "") << "nothing before its period has passed";

    t.tickFor (40, 210);
    const auto before = t.runs.size();

    // The message loop stalls for a second: the next tick runs each poll once, not all it missed.
    t.clock.tick (t.start + 1210);
    EXPECT_EQ (t.runs.substr (before), "wsb");

    t.runs.clear();
    t.tickFor (1220, 2220);
    EXPECT_EQ (t.count ('w'), 20);
    EXPECT_EQ (t.count ('b'), 5);
}

TEST (PollClock, NothingRunsWithoutADesktopWindow)
{
    Ticked t;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
    EXPECT_EQ (t.runs, "") << "the refresh ticks come from the window's desktop peer";
}
