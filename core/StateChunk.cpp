/*
 * Unpacks a state chunk into XML and reads a PRESET element into a PresetState that holds bank
 * requests, a name, a program number and a program record.
 */
#include "StateChunk.h"
#include "XmlInput.h"
#include <cstring>

std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, size_t size)
{
    constexpr juce::uint32 chunkMagic = 0x21324356;

    // An 8-byte header comes first: a little-endian magic word, then a declared text length. At
    // least one byte must follow it.
    if (data == nullptr || size <= 8 || juce::ByteOrder::littleEndianInt (data) != chunkMagic)
        return {};

    const auto declared = (juce::int32) juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4);

    if (declared <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + 8;
    // The text is bounded by both the declared length and the bytes present. For example, size 20
    // with a declared 100 gives 12.
    auto length = juce::jmin (size - 8, (size_t) declared);

    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, length)))
        length = (size_t) (zero - text);

    if (length == 0 || length > maxXmlTextBytes
         || ! juce::CharPointer_UTF8::isValidString (text, (int) length))
        return {};

    return parseXmlText (juce::String::fromUTF8 (text, (int) length));
}

bool readPresetState (const juce::XmlElement& preset, PresetState& out)
{
    if (! preset.hasTagName ("PRESET"))
        return false;

    out.bankRequests.clear();
    out.name = {};
    out.programNumber = 0;
    // out is reset first, so nothing from an earlier read survives, and parameters not named below
    // keep their default step.
    makeInitProgram (out.record, 0);

    for (auto* child : preset.getChildIterator())
    {
        if (child->hasTagName ("BANK"))
        {
            out.bankRequests.push_back (intAttribute (*child, "NUMBERBNK"));
        }
        else if (child->hasTagName ("PROGRAM"))
        {
            // A later PROGRAM element replaces the name and number of an earlier one.
            out.name = child->getStringAttribute ("NAME");
            out.programNumber = intAttribute (*child, "NUMBER");
        }
        else if (child->hasTagName ("PARAM"))
        {
            const auto index = paramIndexFromId (child->getStringAttribute ("ID"));

            // Ids that name no parameter are skipped.
            if (index >= 0)
                out.record.params[index].value = intAttribute (*child, "ValueMidi");
        }
    }

    return true;
}
