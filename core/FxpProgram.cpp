/*
 * Turns the first bytes of an .fxp file into a ProgramRecord. loadFxpFile reads at most
 * fxpReadSize bytes and hands them to parseFxpProgram. That function copies them into a
 * zero-filled buffer, checks the plug-in id, and fills a fresh record with the name and each
 * parameter's id. It turns each chunk float into a step through fxpValueToStep.
 */
#include "FxpProgram.h"
#include <cmath>
#include <cstring>

namespace
{
    constexpr int volumeIndex = 0, sustain1Index = 12, delay2Index = 16;
    constexpr int voltypeIndex = 28, prsneqIndex = 30, qualityIndex = 34, boostIndex = 37;

    float littleEndianFloat (const uint8_t* p) noexcept
    {
        // The value is assembled byte by byte, so it comes out the same whatever the machine's
        // byte order; memcpy then reinterprets the bits as a float.
        const auto bits = (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
        float v;
        std::memcpy (&v, &bits, sizeof (v));
        return v;
    }
}

int fxpValueToStep (int index, float value) noexcept
{
    if (index < 0 || index >= numParameters)
        return 0;

    // The chunk's values for voice type, presence EQ, filter quality and boost are not carried over.
    if (index == voltypeIndex || index == prsneqIndex || index == qualityIndex || index == boostIndex)
        return 0;

    const auto v = std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);
    // For example, with a max of 127 and a value of 1.0, volume gives 127 × 0.8 = 101.6, stored as
    // step 101.
    const auto max = (float) parameterTable[index].max;

    // Volume comes in at 80 %; a sustain or delay just above zero keeps its smallest step.
    if (index == volumeIndex)
        return (int) ((max * v) * 0.8f);

    // With a max of 127, a value of 0.005 would truncate to step 0 (127 × 0.005 = 0.635); anything
    // above zero but below 1/127 is raised to step 1 instead.
    if ((index == sustain1Index || index == delay2Index) && v > 0.0f && v < 1.0f / 127.0f)
        return 1;

    return (int) (max * v);
}

bool parseFxpProgram (const void* data, size_t size, ProgramRecord& out)
{
    uint8_t head[fxpReadSize] {};
    // A short or null input leaves the rest of the buffer zero, so the fixed offsets below never
    // read past what was given.
    std::memcpy (head, data, data == nullptr ? 0 : juce::jmin (size, sizeof (head)));

    if (std::memcmp (head + fxpPluginIdOffset, fxpPluginId, 4) != 0)
        return false;

    ProgramRecord record;
    clearProgram (record);
    record.magic = programMagic;
    record.version = programVersion;
    setRecordText (record.category, programCategory);

    const auto* name = head + fxpNameOffset;
    // The name is copied up to its first zero byte, at most fxpNameLength bytes.
    std::memcpy (record.name, name, strnlen (reinterpret_cast<const char*> (name), fxpNameLength));

    for (int i = 0; i < numParameters; ++i)
    {
        std::memcpy (record.params[i].id, parameterTable[i].id, sizeof (record.params[i].id));
        record.params[i].value = fxpValueToStep (i, littleEndianFloat (head + fxpValuesOffset + 4 * (size_t) i));
    }

    out = record;
    return true;
}

bool loadFxpFile (const juce::File& file, ProgramRecord& out)
{
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    uint8_t head[fxpReadSize] {};
    const auto got = in.read (head, (int) sizeof (head));
    return got > 0 && parseFxpProgram (head, (size_t) got, out);
}
