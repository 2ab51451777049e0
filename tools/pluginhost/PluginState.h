#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>

// The layers around the processor's own state chunk, as the two deliverables hand it out.
namespace PluginState
{
    // The VST3 build keeps a replaced VST2 plug-in's state as a host stores it: a 'VstW'
    // header (size, version, bypass) and an fxBank record whose opaque chunk is the VST2
    // chunk. This builds that stream from a VST2 chunk.
    juce::MemoryBlock wrapVst2ChunkForVst3 (const juce::MemoryBlock& vst2Chunk, int32_t pluginId, int32_t version);

    // Where the processor's chunk starts in a VST2 chunk (0) or a VST3 component stream
    // (after the 'VstW' header and the fxBank record); -1 when the layers do not fit.
    int processorChunkOffset (const juce::MemoryBlock& state);

    // The processor's chunk (the binary-XML record: magic, length, text) from a VST2 chunk or
    // a VST3 component stream; empty when the layers or the record do not fit in the data.
    juce::MemoryBlock processorChunk (const juce::MemoryBlock& state);

    // The XML inside a processor chunk, or nullptr.
    std::unique_ptr<juce::XmlElement> processorXml (const juce::MemoryBlock& state);
}
