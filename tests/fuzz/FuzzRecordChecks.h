#pragma once

#include <core/BankFile.h>
#include <cstring>

// Reads everything of a record that the processor and the editor read, so that the sanitizers see
// any access beyond its fields.
inline void readWholeRecord (const ProgramRecord& r)
{
    volatile size_t sink = 0;
    sink = sink + (size_t) recordText (r.name).length() + (size_t) recordText (r.secondName).length()
                + (size_t) recordText (r.category).length();

    for (const auto& slot : r.params)
    {
        const auto index = paramIndexFromSlotId (slot.id);

        if (index >= 0)
            sink = sink + (size_t) engineStep (index, slot.value) + (size_t) saturatingStep (parameterTable[index].max, valueFromStep (parameterTable[index].max, slot.value));
    }
}

// Lays the fuzzer's bytes over a valid image after its magic, so that inputs also reach the code
// behind the size and magic checks.
inline juce::MemoryBlock overlayAfterMagic (juce::MemoryBlock image, const uint8_t* data, size_t size)
{
    const auto room = image.getSize() - 4;
    std::memcpy (static_cast<char*> (image.getData()) + 4, data, size < room ? size : room);
    return image;
}
