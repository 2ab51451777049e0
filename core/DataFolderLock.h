#pragma once

#include <juce_core/juce_core.h>

// An advisory lock on the files of one folder, shared by every instance of the plug-in in any
// process: two tracks of one host, or two hosts, on one data folder. Whoever replaces a file the
// user owns there holds it from reading the file to renaming the new content into place, so no
// instance writes back a copy that another has changed meanwhile. Not re-entrant: a holder that
// takes it again waits for itself until the time runs out.
//
// The lock is an flock() on the folder itself, which leaves no file behind. Where the file system
// cannot lock a folder (NFS takes exclusive locks only on files open for writing), it is an flock()
// on a lock file in the folder that lives only while the lock is held.
class DataFolderLock
{
public:
    static constexpr const char* lockFileName = ".Zanthor-kyx.lock";

    // Waits up to `timeoutMs` for the lock; isHeld() tells whether it came.
    explicit DataFolderLock (const juce::File& folder, int timeoutMs = 3000);
    ~DataFolderLock();

    bool isHeld() const noexcept  { return fd >= 0; }

private:
    juce::File lockFile;   // the folder itself, or the lock file
    bool removeOnRelease = false;
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE (DataFolderLock)
};
