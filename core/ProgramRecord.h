#pragma once

#include <params/ParameterTable.h>
#include <juce_core/juce_core.h>
#include <cstddef>
#include <cstdint>

// One parameter entry of a program record. Entries are matched to parameters by id, never by
// position, so a record stays readable when parameters are added or reordered.
struct ProgramParamSlot
{
    char id[16];         // zero-terminated parameter id; all zero when the entry names nothing
    int32_t value;       // step 0..max of that parameter
    float normalised;    // value / max; kept for people inspecting files, never read back
};

constexpr int programSlotCount = 256;

// One program: the unit of bank files, program files and the processor's program arrays.
// The in-memory layout matches the file layout, but files are always read and written field by
// field in little-endian order (encodeProgramRecord and decodeProgramRecord in BankFile.h), so the
// host's byte order never matters.
struct ProgramRecord
{
    int32_t magic;
    int32_t version;
    char name[128];
    char secondName[128];
    char category[32];
    ProgramParamSlot params[programSlotCount];
    uint8_t reserved[256];
};

static_assert (sizeof (ProgramParamSlot) == 24, "a parameter entry is 24 bytes on disk");
static_assert (offsetof (ProgramParamSlot, value) == 16 && offsetof (ProgramParamSlot, normalised) == 20);
static_assert (sizeof (ProgramRecord) == 6696, "a program record is 6696 bytes on disk");
static_assert (offsetof (ProgramRecord, name) == 8 && offsetof (ProgramRecord, secondName) == 136
                && offsetof (ProgramRecord, category) == 264 && offsetof (ProgramRecord, params) == 296
                && offsetof (ProgramRecord, reserved) == 6440);

constexpr int32_t packFourCC (char a, char b, char c, char d) noexcept
{
    return (int32_t) (((uint32_t) (uint8_t) a << 24) | ((uint32_t) (uint8_t) b << 16)
                      | ((uint32_t) (uint8_t) c << 8) | (uint32_t) (uint8_t) d);
}

constexpr int32_t programMagic       = packFourCC ('Q', 'v', 'z', 'k');
constexpr int32_t legacyProgramMagic = packFourCC ('Q', 'v', 'z', '6');   // accepted on load only
constexpr int32_t programVersion     = 0x00030100;
constexpr const char* programCategory = "Instrument|Synth";

constexpr size_t programRecordSize = sizeof (ProgramRecord);
constexpr int bankProgramCount     = 128;
constexpr size_t bankFileSize      = programRecordSize * (size_t) bankProgramCount;   // 857,088

inline bool isKnownProgramMagic (int32_t magic) noexcept
{
    return magic == programMagic || magic == legacyProgramMagic;
}

// Writes text into a fixed zero-terminated field as UTF-8, cut to at most size - 1 bytes without
// splitting a character. The rest of the field is zeroed.
void setRecordText (char* field, size_t fieldSize, const juce::String& text);

// Reads a fixed text field, stopping at the first zero or at the end of the field, whichever comes
// first (a field without its terminating zero is never read past). Valid UTF-8 is decoded as such,
// anything else one character per byte, so names written by this program come back unchanged.
juce::String recordText (const char* field, size_t fieldSize);

template <size_t N> void setRecordText (char (&field)[N], const juce::String& text)  { setRecordText (field, N, text); }
template <size_t N> juce::String recordText (const char (&field)[N])                 { return recordText (field, N); }

// The parameter an entry names: its id field matched exactly against the table ids, read within
// its 16 bytes; -1 when it names none. Allocates nothing (programs are applied on the audio thread).
int paramIndexFromSlotId (const char (&id)[16]) noexcept;

void clearProgram (ProgramRecord& record) noexcept;
void clearBank (ProgramRecord* records) noexcept;

// The init program for slot n: every parameter at its default step.
void makeInitProgram (ProgramRecord& out, int n);

// Zeroes the id and value of the entries no parameter uses (38..255) and the reserved tail, as is
// done to every record before a bank is written.
void clearUnusedSlots (ProgramRecord& record) noexcept;
