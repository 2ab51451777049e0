#pragma once

#include <params/ParameterTable.h>
#include <juce_core/juce_core.h>
#include <cstdint>
#include <optional>

// One parameter's MIDI controller assignment.
struct MidiCcAssignment
{
    int32_t cc;          // controller 0..127, -1 for none
    int32_t channel;     // 0 any channel, 1..16 that channel only
    int32_t min;         // controller value giving the parameter's lowest value
    int32_t max;         // controller value giving its highest; min above max inverts
    uint8_t reserved[16];
};

using MidiMap = MidiCcAssignment[numParameters];

constexpr const char* midiMapRootTag = "MIDIMAP";

// The map's file name in the data folder.
constexpr const char* midiMapFileName = "MidiMap.xml";

// The four fields that the editor edits one at a time.
enum class MidiMapField { cc, channel, min, max };

// How an entry is reset: to no controller, or to its parameter's default controller; either way
// on any channel over the full range, with the reserved bytes zeroed.
enum class MidiMapReset { unassign, toDefault };

void resetMidiMapEntry (MidiCcAssignment& entry, int index, MidiMapReset how) noexcept;

// Every parameter on its table's default controller, any channel, full range.
void setDefaultMidiMap (MidiMap& map) noexcept;

// Reads a MIDIMAP document over the map: each PARAM naming a parameter sets that entry's four
// fields (missing attributes read as 0), stored as read. False (map unchanged) for another root.
bool readMidiMapXml (const juce::XmlElement* root, MidiMap& map);
std::unique_ptr<juce::XmlElement> makeMidiMapXml (const MidiMap& map);

// False, map unchanged, when the file is missing, unreadable or not a MIDI map.
bool loadMidiMapFile (const juce::File& file, MidiMap& map);
// Replaces the file whole, through a temporary file beside it.
bool saveMidiMapFile (const juce::File& file, const MidiMap& map);

// The parameter value a controller value gives under one assignment, as a step 0..127 of the
// 0..127 controller scale; nullopt when the assignment's range is empty (min equal to max), which
// ends the handling of that controller message. Values beyond the range are held at its ends.
std::optional<int> mappedControllerValue (const MidiCcAssignment& entry, int controllerValue) noexcept;
