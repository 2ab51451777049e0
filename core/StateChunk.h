#pragma once

#include "ProgramRecord.h"
#include <juce_core/juce_core.h>
#include <vector>

// The host state chunk: the PRESET document in the framework's binary XML wrapper (magic
// 0x21324356, byte count, UTF-8 text, terminating zero). Hosts may hand over any bytes, so the
// reader never looks past `size` and rejects text that is not valid UTF-8.
std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, size_t size);

// What a PRESET document asks to restore.
struct PresetState
{
    std::vector<int> bankRequests;    // every BANK's NUMBERBNK, in document order, unchecked
    juce::String name;                // PROGRAM's NAME, empty when missing
    int programNumber = 0;            // PROGRAM's NUMBER, unchecked
    ProgramRecord record;             // the init program with each PARAM's ValueMidi by id
};

// False when the element is not a PRESET. Unknown elements and ids are ignored.
bool readPresetState (const juce::XmlElement& preset, PresetState& out);
