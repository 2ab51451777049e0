#include "UserXmlFiles.h"
#include "XmlInput.h"
#include "BankFile.h"
#include <cerrno>
#include <unistd.h>

bool replaceXmlFile (const juce::File& file, const juce::XmlElement& document)
{
    juce::MemoryOutputStream text;
    document.writeTo (text);
    return replaceFileContent (file, text.getData(), text.getDataSize());
}

XmlFileState inspectXmlFile (const juce::File& file, juce::StringRef rootTag)
{
    if (! file.exists())
        return XmlFileState::missing;

    const auto root = parseSmallXmlFile (file);
    return root != nullptr && root->hasTagName (rootTag) ? XmlFileState::readable : XmlFileState::unreadable;
}

juce::File unreadableCopyName (const juce::File& file, int copy)
{
    const auto suffix = copy <= 1 ? juce::String (".unreadable") : ".unreadable-" + juce::String (copy);
    return file.getSiblingFile (file.getFileNameWithoutExtension() + suffix + file.getFileExtension());
}

juce::File keepUnreadableFile (const juce::File& file)
{
    // Enough for any real history of damage; beyond it nothing more is kept, and nothing replaced.
    constexpr int maxCopies = 1000;
    const auto from = file.getFullPathName();

    for (int copy = 1; copy <= maxCopies; ++copy)
    {
        const auto kept = unreadableCopyName (file, copy);
        const auto to = kept.getFullPathName();

        // A hard link takes the kept name only while it is free, even against another process
        // keeping a copy at the same moment; then the damaged name goes.
        if (::link (from.toRawUTF8(), to.toRawUTF8()) == 0)
        {
            if (::unlink (from.toRawUTF8()) == 0)
                return kept;

            ::unlink (to.toRawUTF8());
            return {};
        }

        if (errno == EEXIST)
            continue;

        // A file system without hard links: the name is checked, then the file renamed.
        if (kept.exists())
            continue;

        return file.moveFileTo (kept) ? kept : juce::File();
    }

    return {};
}
