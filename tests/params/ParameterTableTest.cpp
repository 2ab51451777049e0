/*
 * Checks the parameter table: id lookup matches only exact, case-sensitive ids, every step of
 * every row converts to a value and back unchanged, and each row has the expected group, a default
 * step within range and an id of its own.
 */
#include <params/ParameterTable.h>
#include <gtest/gtest.h>

TEST (ParameterTable, IdLookupIsExactAndCaseSensitive)
{
    struct Case { const char* id; int index; };
    for (auto c : { Case { "volume", 0 }, Case { "boost", 37 }, Case { "quality", 34 },
                    Case { "Volume", -1 }, Case { "", -1 }, Case { "vol", -1 }, Case { "volume ", -1 } })
        EXPECT_EQ (paramIndexFromId (c.id), c.index) << "'" << c.id << "'";
}

TEST (ParameterTable, EveryStepSurvivesTheRoundTripThroughItsValue)
{
    for (const auto& row : parameterTable)
        for (int step = 0; step <= row.max; ++step)
            ASSERT_EQ (stepFromValue (row.max, valueFromStep (row.max, step)), step) << row.id;
}

TEST (ParameterTable, RowsAreWellFormed)
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& row = parameterTable[i];
        EXPECT_STREQ (row.group, "syn_com");
        EXPECT_GE (row.defaultStep, 0);
        EXPECT_LE (row.defaultStep, row.max);
        // A duplicated id would send at least one of its two rows to the other's index, so this
        // also checks uniqueness.
        EXPECT_EQ (paramIndexFromId (row.id), i) << "ids must be unique";
    }
}
