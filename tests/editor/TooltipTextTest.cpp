/*
 * Checks the tooltip table and its lookup: tooltipText is one string of 42 lines after a leading
 * newline, and tooltipForId returns a whole line only for an exactly matching id. Any other id
 * gets the generic "As the name label say..." line, and each parameterTable row except pitchbend
 * must have its own line.
 */
#include <params/ParameterTable.h>
#include <editor/help/TooltipText.h>
#include <gtest/gtest.h>
#include <cstring>

TEST (TooltipText, IsOneTextOfFortyTwoLinesAfterALeadingNewline)
{
    EXPECT_EQ (std::strlen (tooltipText), 2297u);
    EXPECT_EQ (tooltipText[0], '\n');
    // The empty first entry comes from the leading newline.
    EXPECT_EQ (juce::StringArray::fromLines (tooltipText).size(), 1 + 42 + 1);   // the last newline ends a line
}

TEST (TooltipText, FindsTheLineOfAnIdExactly)
{
    // A prefix ("vol") or a different case ("Volume") gets the generic line, so an id must match
    // exactly. The empty id finds the empty leading line, not the generic one.
    const struct { const char* id; const char* text; } cases[] = {
        { "lforate",   "Set LFO rate" },
        { "volume",    "Master gain" },
        { "file",      "Import/Export presets/banks or 'Overwrite' a Factory bank." },
        { "lfowave",   "Select LFO waveshape : \"SYNC\" is the Sample&Hold mode" },
        { "voltype",   "\"Weird Echo\" Amount" },
        { "velocity",  "MIDI Velocity: Sensivity for Volume" },
        { "pitchbend", "As the name label say..." },
        { "Volume",    "As the name label say..." },   // case matters
        { "vol",       "As the name label say..." },
        { "led1",      "As the name label say..." },
        { "",          "" },                           // the leading empty line
    };

    for (const auto& c : cases)
        EXPECT_EQ (tooltipForId (c.id), juce::String::fromUTF8 (c.text)) << c.id;

    // This line is long, so only a piece of it is checked.
    EXPECT_TRUE (tooltipForId ("delay2").contains ("click the the small led button"));
}

TEST (TooltipText, EveryParameterButThePitchBendRangeHasItsOwnLine)
{
    for (const auto& row : parameterTable)
    {
        const auto text = tooltipForId (row.id);

        if (juce::String (row.id) == "pitchbend")
            EXPECT_EQ (text, "As the name label say...");
        else
            EXPECT_NE (text, "As the name label say...") << row.id;

    }

    // These controls are not parameters, but they still need their own lines.
    for (const char* id : { "proglabel", "banklabel", "rename", "write", "file" })
        EXPECT_NE (tooltipForId (id), "As the name label say...") << id;
}
