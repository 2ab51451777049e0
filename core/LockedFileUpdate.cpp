/*
 * Performs read-change-write updates of user files and clears the temporary files left by
 * interrupted writes. updateFileUnderLock holds the folder's DataFolderLock from reading the whole
 * file until replaceFileContent has written the caller's replacement, so no other instance can
 * change the file in between. removeStaleTemporaryFiles deletes old files that isTemporaryNameOf
 * matches to one of the given targets.
 */
#include "LockedFileUpdate.h"
#include "BankFile.h"
#include "DataFolderLock.h"

namespace
{
    enum class Read { missing, read, failed };

    Read readWholeFile (const juce::File& file, size_t maxSize, juce::MemoryBlock& out)
    {
        // Missing is kept apart from failed, so the change function is told there is no file
        // (null) instead of the update being abandoned.
        if (! file.exists())
            return Read::missing;

        juce::FileInputStream in (file);

        // A name that exists but is not a plain file, such as a directory, counts as a failure.
        if (! file.existsAsFile() || ! in.openedOk())
            return Read::failed;

        const auto size = in.getTotalLength();

        if (size < 0 || (juce::uint64) size > maxSize)
            return Read::failed;

        out.setSize ((size_t) size, false);
        // An empty file skips the read; a short read counts as failed, so `change` never sees a
        // partial file.
        return size == 0 || in.read (out.getData(), (int) size) == (int) size ? Read::read : Read::failed;
    }

    bool isHexDigit (juce::juce_wchar c) noexcept  { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

    // The names the framework's TemporaryFile gives when it writes `target`: the name without its
    // extension, "_temp", a random hexadecimal number and the extension, hidden or not, with a
    // counter appended when that name was taken.
    bool isTemporaryNameOf (const juce::String& name, const juce::File& target)
    {
        const auto stem = target.getFileNameWithoutExtension() + "_temp";
        const auto extension = target.getFileExtension();
        // A leading dot is stripped first, so hidden temporary names match the same stem.
        auto rest = name.startsWithChar ('.') ? name.substring (1) : name;

        if (! rest.startsWith (stem) || ! rest.endsWith (extension))
            return false;

        const auto middle = rest.substring (stem.length(), rest.length() - extension.length());
        int i = 0;

        while (i < middle.length() && isHexDigit (middle[i]))
            ++i;

        // At least one lowercase hex digit is required: for Settings.xml, "Settings_temp.xml" is
        // rejected, while "Settings_temp3fa.xml" and "Settings_temp3fa_2.xml" are accepted.
        if (i == 0)
            return false;

        if (i == middle.length())
            return true;

        const auto counter = middle.substring (i);
        return counter.length() > 1 && counter[0] == '_' && counter.substring (1).containsOnly ("0123456789");
    }
}

FileUpdate updateFileUnderLock (const juce::File& file, size_t maxSize,
                                const std::function<bool (const juce::MemoryBlock*, juce::MemoryBlock&)>& change)
{
    // The lock lives until the function returns, so it is released only after the replacement is
    // in place.
    const DataFolderLock lock (file.getParentDirectory());

    if (! lock.isHeld())
        return FileUpdate::notLocked;

    juce::MemoryBlock current, replacement;
    const auto read = readWholeFile (file, maxSize, current);

    if (read == Read::failed)
        return FileUpdate::unreadable;

    if (! change (read == Read::read ? &current : nullptr, replacement))
        return FileUpdate::refused;

    return replaceFileContent (file, replacement.getData(), replacement.getSize()) ? FileUpdate::written
                                                                                 : FileUpdate::notWritten;
}

int removeStaleTemporaryFiles (const juce::File& folder, const juce::StringArray& targetNames, juce::int64 minimumAgeMs)
{
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds (minimumAgeMs);
    int removed = 0;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
    {
        const auto name = file.getFileName();
        const bool ours = std::any_of (targetNames.begin(), targetNames.end(),
                                       [&] (const juce::String& target) { return isTemporaryNameOf (name, folder.getChildFile (target)); });

        // Going by modification time, a temporary file that a writer outside the lock is still
        // filling is newer than the cutoff and stays.
        if (ours && file.getLastModificationTime() < before && file.deleteFile())
            ++removed;
    }

    return removed;
}
