#include <engine/SectionSeries.h>

#include <support/FloatBits.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST (SectionSeries, GivesWhatTheSectionsGiveOneAfterAnotherRunAfterRun)
{
    // Each lane runs a sample behind the one before: the first and last samples of a run, runs
    // shorter than the series is long and states carried from run to run must all come out as
    // the sections one after another give them.
    const struct { int sections; std::vector<int> runs; } cases[] = {
        { 6, { 32, 32, 32 } },
        { 6, { 1, 2, 5, 6, 7, 40 } },
        { 3, { 8, 3, 17, 1, 64 } },
        { 1, { 5, 1, 9 } },
        { 8, { 7, 8, 9, 100 } },
    };

    uint32_t dice = 99;
    const auto roll = [&dice] { dice = dice * 1664525u + 1013904223u; return (float) (dice >> 8) / 8388608.0f - 1.0f; };

    for (const auto& c : cases)
    {
        // Stable designs, not necessarily any the chain uses: the order of operations is what counts.
        std::vector<IirSection> expected ((size_t) c.sections), actual;
        for (auto& s : expected)
        {
            s.b0 = roll();
            s.b1 = roll();
            s.b2 = roll();
            s.a1 = 0.9f * roll();
            s.a2 = 0.05f * roll();
            s.s1 = 0.1f * roll();
            s.s2 = 0.1f * roll();
        }
        actual = expected;

        std::vector<IirSection*> order;
        for (auto& s : actual)
            order.push_back (&s);

        for (size_t r = 0; r < c.runs.size(); ++r)
        {
            std::vector<float> run ((size_t) c.runs[r]);
            for (auto& x : run)
                x = roll();

            auto want = run;
            for (auto& x : want)
                for (auto& s : expected)
                    x = s.process (x);

            SectionSeries series (order.data(), c.sections);
            series.run (run.data(), (int) run.size());
            series.store();

            for (size_t i = 0; i < run.size(); ++i)
                ASSERT_EQ (bitsOf (run[i]), bitsOf (want[i])) << c.sections << " sections, run " << r << ", sample " << i;

            for (int k = 0; k < c.sections; ++k)
            {
                ASSERT_EQ (bitsOf (actual[(size_t) k].s1), bitsOf (expected[(size_t) k].s1)) << "section " << k << " after run " << r;
                ASSERT_EQ (bitsOf (actual[(size_t) k].s2), bitsOf (expected[(size_t) k].s2)) << "section " << k << " after run " << r;
            }
        }
    }
}
