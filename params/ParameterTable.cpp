/*
 * Holds the one table of parameter rows and a lookup from a parameter's id to its row. Each row
 * gives, in ParameterSpec's order, the group, the id that lookups match and stored programs carry,
 * the display name, the largest step, the default step, the default CC and the kind. The header's
 * step helpers read max from these rows.
 */
#include "ParameterTable.h"

// A row's position is its parameter index everywhere, and the tests take volume as row 0, so
// inserting a row renumbers every later parameter. Every default step lies within 0..max, and
// every id fits its 16 bytes with the terminator. Only lforate has a default CC other than -1.
const ParameterSpec parameterTable[numParameters] = {
    { "syn_com", "volume",       "Volume",          127, 64, -1, 1 },
    { "syn_com", "vol1",         "Osc1 Level",      127, 64, -1, 0 },
    { "syn_com", "waveform1",    "Waveform1",         2,  1, -1, 1 },
    { "syn_com", "pw1",          "PW1",             127,  0, -1, 1 },
    { "syn_com", "range1",       "Range1",            4,  2, -1, 1 },
    { "syn_com", "vol2",         "Osc2 Level",      127, 64, -1, 0 },
    { "syn_com", "waveform2",    "Waveform2",         2,  1, -1, 0 },
    { "syn_com", "fine2",        "Tune Fine2",      127,  0, -1, 1 },
    { "syn_com", "range2",       "Range2",            4,  2, -1, 1 },
    { "syn_com", "masterpitch",  "Master Pitch",    127, 64, -1, 1 },
    { "syn_com", "noise",        "Noise Lvl",       127,  0, -1, 1 },
    { "syn_com", "attack1",      "Attack1",         127,  1, -1, 1 },
    { "syn_com", "sustain1",     "Sustain1",        127, 72, -1, 1 },
    { "syn_com", "decay1",       "Decay1",          127, 44, -1, 1 },
    { "syn_com", "attack2",      "Attack2",         127,  1, -1, 1 },
    { "syn_com", "decay2",       "Decay2",          127, 80, -1, 1 },
    { "syn_com", "delay2",       "Delay2",          127,  1, -1, 1 },
    { "syn_com", "filtermod",    "2ToFilter",       127, 64, -1, 1 },
    { "syn_com", "filterfreq",   "Frequency",       127, 44, -1, 1 },
    { "syn_com", "filterrez",    "Resonance",       127,  5, -1, 1 },
    { "syn_com", "filtertype",   "Type Filter",       2,  0, -1, 0 },
    { "syn_com", "lforate",      "LFO Rate",        127, 25,  1, 1 },
    { "syn_com", "lfowave",      "LFO Wave",          5,  0, -1, 1 },
    { "syn_com", "lfopitch",     "LFO Pitch",       127,  0, -1, 1 },
    { "syn_com", "lfofilter",    "LFO Filter",      127, 64, -1, 1 },
    { "syn_com", "glide",        "Glide Amt",       127,  0, -1, 1 },
    { "syn_com", "glideauto",    "Glide Auto",        1,  0, -1, 2 },
    { "syn_com", "maxvoices",    "Max Voices",       16,  2, -1, 0 },
    { "syn_com", "voltype",      "Weird Echo",      127,  0, -1, 1 },
    { "syn_com", "pitchbend",    "PB Range",        127, 24, -1, 1 },
    { "syn_com", "prsneq",       "Presence",          1,  0, -1, 2 },
    { "syn_com", "velocity",     "Velocity",          9,  9, -1, 1 },
    { "syn_com", "filtervelo",   "Filter Velocity",   9,  9, -1, 1 },
    { "syn_com", "filtersmooth", "Filter Smooth",     1,  0, -1, 2 },
    { "syn_com", "quality",      "Filter Quality",    2,  0, -1, 2 },
    { "syn_com", "filterkt",     "FilterKeyTrack",    1,  0, -1, 2 },
    { "syn_com", "synclfo",      "LfoBmpSync",        1,  0, -1, 2 },
    { "syn_com", "boost",        "Boost Spkr",      127,  0, -1, 1 },
};

// Linear scan of the 38 rows. The ids are all distinct, so at most one row matches: "volume" gives
// 0 and "boost" gives 37.
int paramIndexFromId (const juce::String& id)
{
    // Compares against the id column only, exactly and case-sensitively, so the display name
    // "Volume" finds nothing.
    for (int i = 0; i < numParameters; ++i)
        if (id == parameterTable[i].id)
            return i;

    // Reached when no row matches, as for the misspelt "volum".
    return -1;
}
