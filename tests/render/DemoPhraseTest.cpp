/*
 * Checks the demo material. The phrase, scheduled at 44.1 kHz, ends near eight seconds and pairs
 * every note-on with a release on the same channel and note. It also leaves the pedal up and the
 * wheel centred, and uses exactly three channels. The patch names only real parameters with steps
 * in range.
 */
#include <DemoPhrase.h>
#include <MidiSchedule.h>

#include <params/ParameterTable.h>

#include <gtest/gtest.h>

#include <set>

TEST (DemoPhrase, LastsAboutEightSecondsAndLeavesNothingHanging)
{
    const auto events = scheduleMidiFile (makeDemoPhrase(), 44100.0);
    ASSERT_FALSE (events.empty());
    // The last event's sample position divided by the rate gives its time, which must lie between
    // 7.5 and 8.5 s.
    EXPECT_NEAR ((double) events.back().samplePosition / 44100.0, 8.0, 0.5);

    std::set<std::pair<int, int>> sounding;   // (channel, note)
    bool pedalDown = false, sawPedal = false, sawBend = false;
    // 8192 is the centre of the 14-bit pitch wheel, so any other value counts as a bend, and the
    // phrase must end back on it.
    int wheel = 8192;
    std::set<int> channels;
    for (const auto& e : events)
    {
        const auto& m = e.message;
        if (m.isNoteOn())
        {
            EXPECT_TRUE (sounding.insert ({ m.getChannel(), m.getNoteNumber() }).second) << "note struck twice without release";
            channels.insert (m.getChannel());
        }
        else if (m.isNoteOff())
            EXPECT_EQ (sounding.erase ({ m.getChannel(), m.getNoteNumber() }), 1u) << "release of a note not playing";
        else if (m.isSustainPedalOn() || m.isSustainPedalOff())
        {
            pedalDown = m.isSustainPedalOn();
            sawPedal = true;
        }
        else if (m.isPitchWheel())
        {
            wheel = m.getPitchWheelValue();
            sawBend = sawBend || wheel != 8192;
        }
    }
    EXPECT_TRUE (sounding.empty());
    EXPECT_FALSE (pedalDown);
    EXPECT_EQ (wheel, 8192);
    EXPECT_TRUE (sawPedal);
    EXPECT_TRUE (sawBend);
    EXPECT_EQ (channels.size(), 3u) << "chords, bass and lead";
}

TEST (DemoPhrase, PatchNamesRealParametersWithinTheirRanges)
{
    for (const auto& [index, step] : demoPatch())
    {
        ASSERT_GE (index, 0);
        ASSERT_LT (index, numParameters);
        EXPECT_GE (step, 0) << parameterTable[index].id;
        EXPECT_LE (step, parameterTable[index].max) << parameterTable[index].id;
    }
}
