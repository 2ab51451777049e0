// The chain rests on the periods CycleFinder reports: a period one step off, or one reported for
// states that never come round, would leave a note after the rest out of step with the full
// computation.

#include <engine/CycleFinder.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
    // A sequence that runs `lead` steps before entering a cycle of `period` states.
    uint32_t stateAt (int64_t step, int64_t lead, int64_t period)
    {
        return step < lead ? (uint32_t) (1000000000 + step) : (uint32_t) ((step - lead) % period);
    }
}

TEST (CycleFinder, FindsTheShortestPeriodUpToTheLongestOnly)
{
    constexpr auto longest = CycleFinder<2>::longest;

    const struct { int64_t lead, period; bool found; } cases[] = {
        { 0, 1, true }, { 7, 1, true }, { 0, 2, true }, { 100, 7, true }, { 3000, 12804, true },
        { 200000, 39599, true }, { 10, longest, true }, { 0, longest + 1, false }, { 5, 3 * longest, false },
    };

    for (const auto& c : cases)
    {
        CycleFinder<2> finder;
        finder.restart();

        int64_t step = 0;
        const auto limit = c.lead + 2 * c.period + 4 * (int64_t) longest;
        while (step < limit && ! finder.next ({ stateAt (step, c.lead, c.period), 42u }))
            ++step;

        if (c.found)
        {
            EXPECT_EQ (finder.period(), c.period) << "lead " << c.lead << ", period " << c.period;
            EXPECT_LE (step, c.lead + c.period + 2 * (int64_t) longest) << "lead " << c.lead << ", period " << c.period;
        }
        else
        {
            EXPECT_EQ (finder.period(), 0) << "lead " << c.lead << ", period " << c.period;
        }

        finder.restart();
        EXPECT_EQ (finder.period(), 0) << "a restart forgets the period";
    }
}
