/*
 * Tests MidiMap defaults, saving and loading map files as XML, and mappedControllerValue.
 * assignment builds an entry on controller 7 and channel 0 with a given range. Loading updates
 * only the entries a PARAM element names and keeps the rest. It fails without changing the map for
 * a root other than MIDIMAP, unparsable or empty text, or a missing file. The range table shows
 * scaling, holding at the ends, inversion, and an empty range that gives no value.
 */
#include <support/TempFolder.h>
#include <core/MidiMap.h>
#include <gtest/gtest.h>

namespace
{
    MidiCcAssignment assignment (int min, int max) { return { 7, 0, min, max, {} }; }
}

TEST (MidiMap, DefaultsAssignOnlyTheTablesControllers)
{
    MidiMap map;
    setDefaultMidiMap (map);
    // Only controllers from the parameter table are assigned. Index 0 stays at cc -1 with the full
    // 0..127 range on channel 0.
    EXPECT_EQ (map[21].cc, 1) << "lforate";
    EXPECT_EQ (map[0].cc, -1);
    EXPECT_EQ (map[0].channel, 0);
    EXPECT_EQ (map[0].min, 0);
    EXPECT_EQ (map[0].max, 127);
}

TEST (MidiMap, SaveThenLoadGivesBackEveryAssignment)
{
    TempFolder tmp;
    MidiMap saved;
    setDefaultMidiMap (saved);

    for (int i = 0; i < numParameters; ++i)
        saved[i] = { i * 3 % 128, i % 17, i, 127 - i, {} };

    // The test never makes the maps subfolder, so saving has to create it.
    const auto file = tmp["maps/MidiMap.xml"];
    ASSERT_TRUE (saveMidiMapFile (file, saved));
    EXPECT_TRUE (file.loadFileAsString().contains ("<PARAM ID=\"boost\" CC=\"111\" Channel=\"3\" Min=\"37\" Max=\"90\">Boost Spkr</PARAM>"));

    MidiMap loaded;
    setDefaultMidiMap (loaded);
    ASSERT_TRUE (loadMidiMapFile (file, loaded));

    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (loaded[i].cc, saved[i].cc);
        EXPECT_EQ (loaded[i].channel, saved[i].channel);
        EXPECT_EQ (loaded[i].min, saved[i].min);
        EXPECT_EQ (loaded[i].max, saved[i].max);
    }
}

TEST (MidiMap, LoadKeepsUnnamedEntriesAndRejectsForeignFiles)
{
    TempFolder tmp;
    MidiMap map;
    setDefaultMidiMap (map);

    const auto partial = tmp["partial.xml"];
    // IDs match by exact case: map[0].cc ends up 7, so "Volume" matches nothing. Out-of-range
    // channel, min and max values are kept as read.
    partial.replaceWithText ("<MIDIMAP><PARAM ID=\"volume\" CC=\"7\"/><PARAM ID=\"Volume\" CC=\"9\"/>"
                             "<PARAM ID=\"lforate\" CC=\"2\" Channel=\"99\" Min=\"-5\" Max=\"500\"/></MIDIMAP>");
    ASSERT_TRUE (loadMidiMapFile (partial, map));
    EXPECT_EQ (map[0].cc, 7);
    EXPECT_EQ (map[0].min, 0);
    EXPECT_EQ (map[0].max, 0) << "missing attributes read as 0";
    EXPECT_EQ (map[21].channel, 99) << "stored as read";
    EXPECT_EQ (map[21].max, 500);
    EXPECT_EQ (map[1].cc, -1) << "an entry no PARAM names keeps its value";

    struct Case { const char* what; const char* text; };
    for (auto c : { Case { "settings root", "<ALLSETTINGS><PARAM ID=\"volume\" CC=\"1\"/></ALLSETTINGS>" },
                    Case { "garbage", "\x01\x02<<<" }, Case { "empty", "" } })
    {
        const auto file = tmp["other.xml"];
        file.replaceWithText (c.text);
        EXPECT_FALSE (loadMidiMapFile (file, map)) << c.what;
        // A failed load leaves the map as the previous successful load left it.
        EXPECT_EQ (map[0].cc, 7) << c.what;
    }

    EXPECT_FALSE (loadMidiMapFile (tmp["missing.xml"], map));
}

TEST (MidiMap, ControllerValuesFollowTheAssignedRange)
{
    struct Case { int min, max, value; std::optional<int> result; };
    // The position of value within min..max is scaled to 0..127 and truncated. For example, 60 in
    // 20..100 is halfway, and 0.5 × 127 = 63.5 gives 63. An inverted range reverses the direction,
    // and an equal min and max gives no value.
    const Case cases[] = {
        { 0, 127, 0, 0 }, { 0, 127, 127, 127 }, { 0, 127, 64, 64 },
        { 20, 100, 60, 63 }, { 20, 100, 10, 0 }, { 20, 100, 120, 127 },   // held at the nearer end
        { 100, 20, 20, 127 }, { 100, 20, 100, 0 },                         // inverted
        { 50, 50, 50, std::nullopt }, { 0, 0, 99, std::nullopt },           // empty range
        { -2147483647 - 1, 2147483647, 127, 63 },                          // hostile file values stay defined
        { 2147483647, -2147483647 - 1, 0, 64 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (mappedControllerValue (assignment (c.min, c.max), c.value), c.result)
            << c.min << ".." << c.max << " at " << c.value;
}
