#include "DataFolderLock.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    enum class Attempt { locked, busy, unsupported };

    Attempt tryLock (int fd)
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            return Attempt::locked;

        return errno == EWOULDBLOCK || errno == EINTR ? Attempt::busy : Attempt::unsupported;
    }

    // Whether the open lock file is still the one under its name: a holder that let go removed
    // the name, and the next taker may have made a new file under it.
    bool isStillNamed (int fd, const char* path)
    {
        struct stat held {}, named {};
        return ::fstat (fd, &held) == 0 && ::stat (path, &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }
}

DataFolderLock::DataFolderLock (const juce::File& folder, int timeoutMs)
    : lockFile (folder)
{
    const auto start = juce::Time::getMillisecondCounter();
    const auto timeIsUp = [&] { return (int) (juce::Time::getMillisecondCounter() - start) >= timeoutMs; };

    for (;;)
    {
        const auto path = lockFile.getFullPathName().toStdString();
        const int candidate = removeOnRelease ? ::open (path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)
                                              : ::open (path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (candidate < 0)
            return;   // no folder, or one that cannot be written: nothing in it can be replaced either

        const auto attempt = tryLock (candidate);

        if (attempt == Attempt::locked && (! removeOnRelease || isStillNamed (candidate, path.c_str())))
        {
            fd = candidate;
            return;
        }

        ::close (candidate);

        if (attempt == Attempt::unsupported)
        {
            if (removeOnRelease)
                return;

            removeOnRelease = true;
            lockFile = folder.getChildFile (lockFileName);
            continue;
        }

        if (timeIsUp())
            return;

        juce::Thread::sleep (5);
    }
}

DataFolderLock::~DataFolderLock()
{
    if (fd < 0)
        return;

    // The name goes first, while the lock still keeps every other taker out.
    if (removeOnRelease)
        ::unlink (lockFile.getFullPathName().toRawUTF8());

    ::close (fd);
}
