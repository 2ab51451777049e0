/*
 * Tests the fixed-size program record of bank files: makeInitProgram fills it with defaults,
 * encodeProgramRecord and decodeProgramRecord turn it into the file's byte layout and back, and
 * setRecordText and recordText write and read its fixed-width text fields. le32 assembles a
 * little-endian word from bytes, so the offsets are checked the same way on any host.
 */
#include <core/BankFile.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

namespace
{
    uint32_t le32 (const uint8_t* p) { return (uint32_t) p[0] | (uint32_t) p[1] << 8 | (uint32_t) p[2] << 16 | (uint32_t) p[3] << 24; }
}

TEST (ProgramRecord, InitProgramHoldsEveryDefaultStepByIdAndNothingElse)
{
    ProgramRecord r;
    std::memset (&r, 0x5a, sizeof (r));   // stale bytes must not survive
    // The number passed in ends up only in the second name, as "Init Program 5".
    makeInitProgram (r, 5);

    EXPECT_EQ (r.magic, programMagic);
    EXPECT_EQ (r.version, 0x00030100);
    EXPECT_EQ (recordText (r.name), "Init Program");
    EXPECT_EQ (recordText (r.secondName), "Init Program 5");
    EXPECT_EQ (recordText (r.category), "Instrument|Synth");

    EXPECT_STREQ (r.params[21].id, "lforate");
    EXPECT_EQ (r.params[21].value, 25);
    // lforate at index 21 defaults to step 25, stored normalised as 25 / 127.
    EXPECT_FLOAT_EQ (r.params[21].normalised, 25.0f / 127.0f);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (r.params[i].value, parameterTable[i].defaultStep) << parameterTable[i].id;

    const auto* tail = reinterpret_cast<const uint8_t*> (&r.params[numParameters]);
    const auto tailSize = sizeof (ProgramParamSlot) * (programSlotCount - numParameters) + sizeof (r.reserved);
    // Everything after the last used slot, unused slots and reserved bytes alike, must be zero.
    EXPECT_TRUE (std::all_of (tail, tail + tailSize, [] (uint8_t b) { return b == 0; }));
}

TEST (ProgramRecord, EncodesLittleEndianAtTheFileOffsets)
{
    ProgramRecord r;
    makeInitProgram (r, 0);
    setRecordText (r.name, "Bass");
    // Four distinct bytes show the byte order: the lowest, 0x04, lands first.
    r.params[37].value = 0x01020304;

    uint8_t bytes[programRecordSize];
    encodeProgramRecord (r, bytes);

    EXPECT_EQ (std::string ((const char*) bytes, 4), "kzvQ") << "first byte is the code's last character";
    EXPECT_EQ (le32 (bytes + 4), 0x00030100u);
    // The name starts at byte 8 and is 128 bytes long, the second name follows at 136, the
    // category at 264, and the parameter slots from 296.
    EXPECT_STREQ ((const char*) bytes + 8, "Bass");
    EXPECT_STREQ ((const char*) bytes + 136, "Init Program 0");
    EXPECT_STREQ ((const char*) bytes + 264, "Instrument|Synth");

    // Slots are 24 bytes each: slot 37 starts at 296 + 37 * 24 = 1184, with its id in the first 16
    // bytes and the value at offset 16.
    const auto* slot37 = bytes + 296 + 37 * 24;
    EXPECT_STREQ ((const char*) slot37, "boost");
    EXPECT_EQ (slot37[16], 0x04);
    EXPECT_EQ (slot37[19], 0x01);

    float normalised;
    // The normalised value is stored as its float bit pattern, little-endian, at offset 20 of the
    // slot.
    const auto bits = le32 (bytes + 296 + 21 * 24 + 20);
    std::memcpy (&normalised, &bits, 4);
    EXPECT_FLOAT_EQ (normalised, 25.0f / 127.0f);

    ProgramRecord back;
    decodeProgramRecord (bytes, back);
    // The decoded record must match the original byte for byte.
    EXPECT_EQ (std::memcmp (&back, &r, sizeof (r)), 0);
}

TEST (ProgramRecord, TextFieldsAreCutAndReadWithinTheirBytes)
{
    struct Case { juce::String written; juce::String readBack; };
    const juce::String longName = juce::String::repeatedString ("x", 200);
    // Each character takes two bytes in UTF-8.
    const juce::String umlauts = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa4"), 70);   // 140 bytes

    for (const auto& c : { Case { "Pad", "Pad" },
                           Case { longName, longName.substring (0, 127) },
                           Case { umlauts, umlauts.substring (0, 63) },                 // 126 bytes, no half character
                           Case { juce::CharPointer_UTF8 ("Gr\xc3\xbcn"), juce::CharPointer_UTF8 ("Gr\xc3\xbcn") } })
    {
        char field[128];
        setRecordText (field, c.written);
        // Byte 127 is always the terminator, however long the text.
        EXPECT_EQ (field[127], 0);
        EXPECT_EQ (recordText (field), c.readBack);
    }
}

TEST (ProgramRecord, NameWithoutTerminatorOrInLatin1IsReadSafely)
{
    char field[128];
    std::memset (field, 'a', sizeof (field));
    // With no terminator, all 128 bytes are read and nothing past the field.
    EXPECT_EQ (recordText (field), juce::String::repeatedString ("a", 128));

    const char latin1[16] = "Gr\xfcn";   // not UTF-8: one character per byte
    // A byte sequence that is not valid UTF-8 is read as one character per byte.
    EXPECT_EQ (recordText (latin1), juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbcn")));
}
