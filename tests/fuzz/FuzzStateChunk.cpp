#include "FuzzRecordChecks.h"
#include <core/StateChunk.h>

namespace
{
    void restore (const void* data, size_t size)
    {
        if (auto preset = parseStateChunk (data, size))
        {
            PresetState state;

            if (readPresetState (*preset, state))
                readWholeRecord (state.record);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The bytes as a host hands them over, and the same bytes as the text of a well-framed chunk.
    restore (data, size);

    juce::MemoryBlock framed;
    framed.append ("\x56\x43\x32\x21", 4);
    const auto length = (juce::uint32) size;
    const uint8_t lengthBytes[] = { (uint8_t) length, (uint8_t) (length >> 8), (uint8_t) (length >> 16), (uint8_t) (length >> 24) };
    framed.append (lengthBytes, 4);
    framed.append (data, size);
    restore (framed.getData(), framed.getSize());
    return 0;
}
