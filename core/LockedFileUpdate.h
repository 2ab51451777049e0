#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Changing a file the user owns from what it holds at that moment, never from an older copy.
enum class FileUpdate
{
    written,      // the new content replaced the file whole
    refused,      // the change wrote nothing: it could not be made on what the file holds
    unreadable,   // the file exists but could not be read; nothing was written
    notLocked,    // the folder's write lock did not come; nothing was read or written
    notWritten    // the new content could not replace the file; the file is as it was
};

// Under the DataFolderLock of the file's folder: reads the file (`current` is null when there is
// none), lets `change` make the new content from it, and writes that through a complete temporary
// file renamed over the old one. `change` returns false to write nothing. Files larger than
// `maxSize` count as unreadable.
FileUpdate updateFileUnderLock (const juce::File& file, size_t maxSize,
                                const std::function<bool (const juce::MemoryBlock* current, juce::MemoryBlock& replacement)>& change);

// Removes the temporary files that replacing one of `targetNames` in `folder` leaves when the
// writer dies half-way, once they are older than `minimumAgeMs`. The caller holds the folder's
// DataFolderLock, so no write of a live instance is in progress; the age keeps the files of
// writers that take no lock. Returns how many were removed.
int removeStaleTemporaryFiles (const juce::File& folder, const juce::StringArray& targetNames,
                               juce::int64 minimumAgeMs = 60 * 1000);
