#pragma once

#include <juce_core/juce_core.h>

// The host state chunk: the PRESET document in the framework's binary XML wrapper (magic
// 0x21324356, byte count, UTF-8 text, terminating zero). Hosts may hand over any bytes, so the
// reader never looks past `size` and rejects text that is not valid UTF-8.
std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, size_t size);
