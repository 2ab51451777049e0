/*
 * Loads committed waveform tables from the source tree and turns their little-endian bytes into
 * signed samples, for comparison with embedded and generated copies.
 */
#include "WaveTableFile.h"

#include <juce_core/juce_core.h>

std::vector<int16_t> samplesFromLittleEndian (const void* data, std::size_t numBytes)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    // An odd trailing byte is dropped.
    std::vector<int16_t> samples (numBytes / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t> (static_cast<uint16_t> (bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return samples;
}

std::vector<int16_t> loadWaveTable (const std::string& name)
{
    juce::MemoryBlock block;
    juce::File (ZK_SOURCE_DIR).getChildFile ("resources/waveforms").getChildFile (name + ".raw").loadFileAsData (block);
    return samplesFromLittleEndian (block.getData(), block.getSize());
}
