#include <platform/RefreshRate.h>
#include <platform/WindowManagerAtoms.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    juce::Displays& displays()
    {
        return const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    }
}

TEST (RefreshRate, NoDisplayTicksFasterThanSixtyHertz)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    ASSERT_FALSE (displays().displays.isEmpty());
    auto& display = displays().displays.getReference (0);

    const struct { std::optional<double> reported; double taken; } cases[] = {
        { std::nullopt, 60.0 },   // the virtual display these tests run on reports none
        { 0.0, 60.0 }, { 0.4, 60.0 }, { 144.0, 60.0 }, { 60.0, 60.0 }, { 59.94, 59.94 }, { 50.0, 50.0 },
    };

    for (const auto& c : cases)
    {
        display.verticalFrequencyHz = c.reported;
        capRefreshRate();
        EXPECT_EQ (display.verticalFrequencyHz, c.taken) << c.reported.value_or (-1.0);
    }
}

// A window made afterwards: the framework's refresh ticks come at the capped rate, not at the
// 100 Hz it falls back to on a display that reports none.
TEST (RefreshRate, AWindowMadeAfterwardsTicksAtTheCappedRate)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    ensureWindowManagerAtoms();
    displays().refresh();
    capRefreshRate();

    juce::Component window;
    window.setBounds (10, 10, 200, 100);
    window.addToDesktop (0);

    int ticks = 0;
    juce::VBlankAttachment refresh (&window, [&] { ++ticks; });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    ticks = 0;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

    // A loaded machine only lets ticks fall behind.
    EXPECT_GT (ticks, 0);
    EXPECT_LE ((double) ticks / seconds, 66.0) << ticks << " ticks in " << seconds << " s";
}
