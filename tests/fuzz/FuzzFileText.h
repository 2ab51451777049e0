#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>

// The bytes of a file decoded as File::loadFileAsString decodes them: through a stream's buffer,
// which always holds a byte more than the file. String::createStringFromData reads one byte past
// a block that holds nothing but a UTF-8 byte order mark.
inline juce::String fileText (const uint8_t* data, size_t size)
{
    juce::MemoryOutputStream file;
    file.write (data, size);
    return file.toString();
}
