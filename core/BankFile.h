#pragma once

#include "ProgramRecord.h"
#include <juce_core/juce_core.h>

// Bank files (128 records back to back, no header) and program files (one record), as pure
// functions over bytes and files. Nothing here touches a processor.

constexpr int bankFileCount = 8;
constexpr int userBankIndex = 7;

// Index 0 is the bank loaded at start, index 7 the user bank (the only one the program creates).
extern const char* const bankFileNames[bankFileCount];

// Little-endian encoding of one record into exactly programRecordSize bytes, and back.
void encodeProgramRecord (const ProgramRecord& record, void* dest) noexcept;
void decodeProgramRecord (const void* source, ProgramRecord& record) noexcept;

// A program file image: exactly one record with a known magic. `out` is untouched on failure.
bool parseProgramImage (const void* data, size_t size, ProgramRecord& out);
juce::MemoryBlock makeProgramImage (const ProgramRecord& record);

// A bank image: exactly 128 records; only the first record's magic is tested. `records` (128 of
// them) is untouched on failure.
bool parseBankImage (const void* data, size_t size, ProgramRecord* records);
juce::MemoryBlock makeBankImage (const ProgramRecord* records);

// The image that saving writes: the records' unused entries and reserved bytes are zeroed in
// place first, so that the records in memory equal what the file holds.
juce::MemoryBlock makeSavedBankImage (ProgramRecord* records);

bool loadBankFile (const juce::File& file, ProgramRecord* records);
bool loadProgramFile (const juce::File& file, ProgramRecord& out);

enum class BankSaveResult { failed = 0, written = 1, exists = 2 };

// Writes 128 records as makeSavedBankImage makes them. With overwrite false an existing file is
// left alone (BankSaveResult::exists).
BankSaveResult saveBankFile (const juce::File& file, bool overwrite, ProgramRecord* records);

bool saveProgramFile (const juce::File& file, const ProgramRecord& record);

// Replaces a file's content through a complete temporary file beside it, creating missing parent
// folders; an interrupted write leaves the old file whole.
bool replaceFileContent (const juce::File& file, const void* data, size_t size);

enum class FileCreation { created, exists, failed };

// Creates a file that does not exist yet, creating missing parent folders: the complete content
// appears at once or not at all, and a file of that name is never replaced, even one that
// appears while this writes.
FileCreation createFileWithContent (const juce::File& file, const void* data, size_t size);
