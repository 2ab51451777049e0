/*
 * Tests DataFolderLock and updateFileUnderLock. The lock test shows a single holder per folder, a
 * second taker that gives up, release when the holder is destroyed, failure on a missing folder
 * and no files left behind. The update test runs a table of cases through updateFileUnderLock with
 * a callback that appends "+" to what it is given. Each case checks the returned FileUpdate, what
 * the callback saw, the file's final text and that no extra entries remain. A last case uses a
 * name too long for a temporary file beside it, so replacing fails and the old text stays.
 */
#include <core/DataFolderLock.h>
#include <core/LockedFileUpdate.h>
#include <support/TempFolder.h>
#include <gtest/gtest.h>
#include <optional>

// Two instances in one host hold the lock through descriptors of their own, as two processes do.
TEST (DataFolderLock, OneHolderAtATimeAndNothingLeftInTheFolder)
{
    TempFolder tmp;

    {
        const DataFolderLock first (tmp.folder);
        ASSERT_TRUE (first.isHeld());
        // A second lock on the same folder, taken while the first is still alive, must report that
        // it is not held.
        EXPECT_FALSE (DataFolderLock (tmp.folder, 50).isHeld()) << "a second taker waits, then gives up";
    }

    // The first lock's scope has closed here, so a new taker succeeds.
    EXPECT_TRUE (DataFolderLock (tmp.folder, 50).isHeld()) << "released with its holder";
    EXPECT_FALSE (DataFolderLock (tmp["missing"], 50).isHeld());
    // A recursive search finding nothing shows that taking and releasing the lock leaves no file
    // in the folder.
    EXPECT_TRUE (tmp.folder.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

TEST (LockedFileUpdate, ChangesTheFileAsItIsNowOrNothing)
{
    struct Case
    {
        const char* what;
        std::optional<juce::String> before;   // none: no file
        bool makeFolder;
        // Size limit passed to updateFileUnderLock. "too large" uses 2 against the 3-byte text
        // "old", so the callback is never called.
        size_t maxSize;
        bool accept;
        FileUpdate result;
        std::optional<juce::String> seen;     // what `change` was given; none: null or not called
        const char* after;                    // nullptr: no file
    };

    // Traced: "missing" hands the callback null, which writes "+". "present" sees "old" and writes
    // "old+". "refused" returns false, so "old" stays. "a folder" has a directory at the path,
    // which reads as unreadable and is left in place.
    const Case cases[] = {
        { "missing",      std::nullopt, false, 100, true,  FileUpdate::written,    std::nullopt, "+" },
        { "present",      "old",        false, 100, true,  FileUpdate::written,    "old",        "old+" },
        { "refused",      "old",        false, 100, false, FileUpdate::refused,    "old",        "old" },
        { "too large",    "old",        false, 2,   true,  FileUpdate::unreadable, std::nullopt, "old" },
        { "a folder",     std::nullopt, true,  100, true,  FileUpdate::unreadable, std::nullopt, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TempFolder tmp;
        const auto file = tmp["Settings.xml"];

        if (c.before)
            file.replaceWithText (*c.before);
        if (c.makeFolder)
            file.createDirectory();

        std::optional<juce::String> seen;
        const auto result = updateFileUnderLock (file, c.maxSize, [&] (const juce::MemoryBlock* current, juce::MemoryBlock& out)
        {
            const auto text = current != nullptr ? current->toString() : juce::String();
            if (current != nullptr)
                seen = text;
            // Writes text.length() + 1 bytes, one per character for this ASCII text, with no
            // terminating zero. For example, "old" becomes the 4 bytes "old+".
            out.replaceAll ((text + "+").toRawUTF8(), (size_t) text.length() + 1);
            return c.accept;
        });

        EXPECT_EQ (result, c.result);
        EXPECT_EQ (seen, c.seen);
        if (c.after != nullptr)
            EXPECT_EQ (file.loadFileAsString(), c.after);
        // One entry remains when the file or the made folder exists, otherwise none.
        EXPECT_EQ (tmp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), c.after != nullptr || c.makeFolder ? 1 : 0)
            << "no temporary or lock file stays";
    }

    // A file that reads but cannot be replaced: no temporary file fits beside its long name.
    TempFolder tmp;
    // A name of 245 characters plus ".xml", 249 in all.
    const auto file = tmp[juce::String::repeatedString ("x", 245) + ".xml"];
    ASSERT_TRUE (file.appendText ("old"));
    // The callback accepts and offers "new", yet the result is notWritten and the file keeps its
    // text.
    EXPECT_EQ (updateFileUnderLock (file, 100, [] (auto*, juce::MemoryBlock& out) { out.replaceAll ("new", 3); return true; }),
               FileUpdate::notWritten);
    EXPECT_EQ (file.loadFileAsString(), "old");
}
