/*
 * Unpacks the factory banks that the plug-in binary carries into the data folder. For each archive
 * entry, installMissingFactoryBanks keeps only names of non-user bank files that are not already
 * present. It passes each one through readBankEntry, which checks the size and whether
 * parseBankImage accepts the bytes, before createFileWithContent writes it. A failed entry does
 * not stop the others; it only makes the result false.
 */
#include "FactoryBanks.h"
#include "BankFile.h"

namespace
{
    bool isFactoryBankName (const juce::String& name)
    {
        // The user bank's name is skipped, so the archive can never create that file.
        for (int i = 0; i < bankFileCount; ++i)
            if (i != userBankIndex && name == bankFileNames[i])
                return true;

        return false;
    }

    // The entry's bytes when they are a bank file; empty otherwise.
    juce::MemoryBlock readBankEntry (juce::ZipFile& zip, int index)
    {
        const auto* entry = zip.getEntry (index);

        if (entry == nullptr || entry->uncompressedSize != (juce::int64) bankFileSize)
            return {};

        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
        juce::MemoryBlock image;

        // Asking for one byte more than a bank holds makes an entry whose stream runs longer than
        // its header claimed show up as a wrong count.
        if (in == nullptr || in->readIntoMemoryBlock (image, (ssize_t) bankFileSize + 1) != bankFileSize)
            return {};

        auto records = std::make_unique<ProgramRecord[]> ((size_t) bankProgramCount);
        return parseBankImage (image.getData(), image.getSize(), records.get()) ? image : juce::MemoryBlock();
    }
}

bool installMissingFactoryBanks (const FactoryBankArchive& archive, const juce::File& dataFolder)
{
    // With no archive linked in, nothing is missing to write, so this counts as success.
    if (archive.data == nullptr || archive.size == 0)
        return true;

    juce::ZipFile zip (new juce::MemoryInputStream (archive.data, archive.size, false), true);
    bool allThere = true;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto name = zip.getEntry (i)->filename;

        if (! isFactoryBankName (name))
            continue;

        const auto target = dataFolder.getChildFile (name);

        if (target.exists())
            continue;

        const auto image = readBankEntry (zip, i);

        if (image.isEmpty() || createFileWithContent (target, image.getData(), image.getSize()) == FileCreation::failed)
            allThere = false;
    }

    return allThere;
}
