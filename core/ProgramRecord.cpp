/*
 * Fills and reads fixed-size program records. Text fields are written and read within their byte
 * size, parameter entries are matched by id, and records are cleared or filled with defaults.
 */
#include "ProgramRecord.h"
#include <cstring>

void setRecordText (char* field, size_t fieldSize, const juce::String& text)
{
    // Zeroing first guarantees the terminating zero, since at most fieldSize - 1 bytes are copied
    // after it.
    std::memset (field, 0, fieldSize);

    if (fieldSize == 0)
        return;

    const auto utf8 = text.toUTF8();
    const auto* bytes = reinterpret_cast<const uint8_t*> (utf8.getAddress());
    size_t length = std::strlen (utf8.getAddress());

    if (length > fieldSize - 1)
    {
        // With fieldSize 3 and the text "aé" (bytes 61 C3 A9), length becomes 2 and then 1,
        // because byte 2 is a continuation byte, so only "a" is stored.
        length = fieldSize - 1;

        // Back off over continuation bytes so that no character is cut in half.
        while (length > 0 && (bytes[length] & 0xc0) == 0x80)
            --length;
    }

    std::memcpy (field, bytes, length);
}

juce::String recordText (const char* field, size_t fieldSize)
{
    const auto* end = static_cast<const char*> (std::memchr (field, 0, fieldSize));
    const auto length = end != nullptr ? (size_t) (end - field) : fieldSize;

    if (juce::CharPointer_UTF8::isValidString (field, (int) length))
        return juce::String::fromUTF8 (field, (int) length);

    juce::String latin1;
    // Each byte becomes the character with the same code, which takes up to two UTF-8 bytes.
    latin1.preallocateBytes (length * 2);

    for (size_t i = 0; i < length; ++i)
        latin1 += (juce::juce_wchar) (uint8_t) field[i];

    return latin1;
}

int paramIndexFromSlotId (const char (&id)[16]) noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (std::strncmp (id, parameterTable[i].id, sizeof (id)) == 0)
            return i;

    return -1;
}

void clearProgram (ProgramRecord& record) noexcept
{
    std::memset (&record, 0, sizeof (record));
}

void clearBank (ProgramRecord* records) noexcept
{
    // records must point to at least bankProgramCount records.
    std::memset (records, 0, sizeof (ProgramRecord) * (size_t) bankProgramCount);
}

void makeInitProgram (ProgramRecord& out, int n)
{
    ProgramRecord record;
    clearProgram (record);
    record.magic = programMagic;
    record.version = programVersion;
    setRecordText (record.name, "Init Program");
    setRecordText (record.secondName, "Init Program " + juce::String (n));
    setRecordText (record.category, programCategory);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& spec = parameterTable[i];
        auto& slot = record.params[i];
        std::memcpy (slot.id, spec.id, sizeof (slot.id));
        slot.value = spec.defaultStep;
        slot.normalised = valueFromStep (spec.max, spec.defaultStep);
    }

    // out is assigned only once the record is complete.
    out = record;
}

void clearUnusedSlots (ProgramRecord& record) noexcept
{
    for (int i = numParameters; i < programSlotCount; ++i)
    {
        std::memset (record.params[i].id, 0, sizeof (record.params[i].id));
        record.params[i].value = 0;
    }

    // The normalised fields of the unused entries are left as they were.
    std::memset (record.reserved, 0, sizeof (record.reserved));
}
