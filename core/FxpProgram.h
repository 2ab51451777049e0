#pragma once

#include "ProgramRecord.h"
#include <juce_core/juce_core.h>

// Import of a VST 2 program file (.fxp, opaque-chunk form) written by the plug-in whose id is
// `Vyrn`: its chunk holds a 24-byte program name and 38 little-endian floats 0..1, one per
// parameter in parameterTable order, which become the steps of a new record.

constexpr const char* fxpPluginId = "Vyrn";
constexpr size_t fxpPluginIdOffset = 16;
constexpr size_t fxpNameOffset     = 60;
constexpr size_t fxpValuesOffset   = 84;
constexpr size_t fxpReadSize       = fxpValuesOffset + 4 * (size_t) numParameters;   // nothing later is read
constexpr size_t fxpNameLength     = 15;

// The step a chunk value gives parameter `index`. The value is held within 0..1 first (NaN counts
// as 0), so the step always lies within 0..max.
int fxpValueToStep (int index, float value) noexcept;

// Builds the record from the first bytes of a file (bytes past `size` read as zero). False, with
// `out` untouched, when the plug-in id is not `Vyrn`.
bool parseFxpProgram (const void* data, size_t size, ProgramRecord& out);

// Reads only the bytes that the import uses, so a huge file costs nothing.
bool loadFxpFile (const juce::File& file, ProgramRecord& out);
