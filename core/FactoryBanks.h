#pragma once

#include <juce_core/juce_core.h>

// The factory banks that a plug-in binary carries: a zip archive of bank files.
struct FactoryBankArchive
{
    const void* data = nullptr;
    size_t size = 0;
};

// Writes each factory bank of the archive that `dataFolder` lacks, each file appearing whole or
// not at all; a file that exists is never replaced, whatever it holds (a factory bank may carry
// the user's edits). Entries that are no factory bank of ours are ignored. Returns false when a
// missing bank could not be written.
bool installMissingFactoryBanks (const FactoryBankArchive& archive, const juce::File& dataFolder);
