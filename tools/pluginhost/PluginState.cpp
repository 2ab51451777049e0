/*
 * Builds and takes apart the layers around the processor's state chunk. wrapVst2ChunkForVst3
 * writes a 16-byte 'VstW' header, then the 160-byte fxBank header in big-endian, then the VST2
 * chunk. processorChunkOffset walks those layers from the front, processorChunk cuts out the
 * length-prefixed record found there, and processorXml parses it. Every length is checked against
 * the data before it is used.
 */
#include "PluginState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <cstddef>

#include <pluginterfaces/vst2.x/vstfxstore.h>

namespace
{
// Packs four characters with the first in the high byte, so "ABCD" becomes 0x41424344.
constexpr int32_t fourCc (const char (&s)[5])
{
    return (int32_t) (((uint32_t) (uint8_t) s[0] << 24) | ((uint32_t) (uint8_t) s[1] << 16)
                      | ((uint32_t) (uint8_t) s[2] << 8) | (uint32_t) (uint8_t) s[3]);
}

// The record fields are stored big-endian.
int32_t bigEndian (int32_t v)      { return (int32_t) juce::ByteOrder::swapIfLittleEndian ((uint32_t) v); }

uint32_t readBigEndian (const char* p)   { return juce::ByteOrder::bigEndianInt (p); }

// The fixed fields of fxBank up to where the opaque chunk begins, size field included; the assert
// holds it to 160 bytes.
constexpr size_t bankHeaderSize = offsetof (fxBank, content.data.chunk);
static_assert (bankHeaderSize == 160, "fxBank layout");
static_assert (offsetof (fxProgram, content.data.chunk) == 60, "fxProgram layout");

constexpr size_t vstwHeaderSize = 16;   // magic, header size (8), version, bypass
}

juce::MemoryBlock PluginState::wrapVst2ChunkForVst3 (const juce::MemoryBlock& vst2Chunk, int32_t pluginId, int32_t version)
{
    juce::MemoryOutputStream out;
    // Magic, header size 8 (the bytes after the magic and size fields), version 1 and bypass 0,
    // each written big-endian.
    for (auto v : { fourCc ("VstW"), 8, 1, 0 })
        out.writeIntBigEndian (v);

    fxBank bank {};
    bank.chunkMagic = bigEndian (fourCc ("CcnK"));
    // byteSize leaves out the magic and byteSize fields themselves, so a 100-byte chunk gives 160
    // - 8 + 100 = 252.
    bank.byteSize = bigEndian ((int32_t) (bankHeaderSize - 8 + vst2Chunk.getSize()));
    bank.fxMagic = bigEndian (fourCc ("FBCh"));
    bank.version = bigEndian (2);
    bank.fxID = bigEndian (pluginId);
    bank.fxVersion = bigEndian (version);
    bank.numPrograms = bigEndian (128);
    bank.content.data.size = bigEndian ((int32_t) vst2Chunk.getSize());

    // Only the header part of the struct is written; the chunk follows directly.
    out.write (&bank, bankHeaderSize);
    out << vst2Chunk;
    return out.getMemoryBlock();
}

int PluginState::processorChunkOffset (const juce::MemoryBlock& state)
{
    auto* data = static_cast<const char*> (state.getData());
    const size_t size = state.getSize();

    // Data that does not start with 'VstW' is taken as a bare VST2 chunk, whose record starts at
    // 0.
    if (size < 4 || readBigEndian (data) != (uint32_t) fourCc ("VstW"))
        return 0;

    if (size < vstwHeaderSize + bankHeaderSize)
        return -1;

    // With a header size of 8, the bank starts at 16 and the processor chunk at 16 + 160 = 176.
    const size_t bank = 8 + (size_t) readBigEndian (data + 4);
    // bank > size is checked first so that size - bank cannot wrap around.
    if (bank > size || size - bank < bankHeaderSize || readBigEndian (data + bank) != (uint32_t) fourCc ("CcnK"))
        return -1;

    return (int) (bank + bankHeaderSize);
}

juce::MemoryBlock PluginState::processorChunk (const juce::MemoryBlock& state)
{
    const int offset = processorChunkOffset (state);
    if (offset < 0)
        return {};

    auto* data = static_cast<const char*> (state.getData()) + offset;
    const size_t available = state.getSize() - (size_t) offset;

    // The processor's record: magic, text length, text.
    if (available < 8)
        return {};
    // The record's length is little-endian and sits after the 4-byte magic.
    const auto length = juce::ByteOrder::littleEndianInt (data + 4);
    // Comparing against available - 8, rather than adding 8 to length, cannot overflow. With 50
    // bytes available, a length of 40 passes and 48 bytes are returned.
    if (length > available - 8)
        return {};
    return { data, 8 + (size_t) length };
}

std::unique_ptr<juce::XmlElement> PluginState::processorXml (const juce::MemoryBlock& state)
{
    auto chunk = processorChunk (state);
    // An empty chunk yields nullptr.
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}
