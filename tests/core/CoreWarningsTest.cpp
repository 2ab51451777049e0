/*
 * Tests the queue that collects warnings raised from any thread. Without a display, each raise is
 * logged with a prefix and kept until takePending: a repeat is kept once, and at most maxPending
 * are held, the newest ones. With a display set, a warning raised on the message thread is shown
 * at once, and one raised elsewhere is posted to the message thread. A warning whose post arrives
 * after the display was cleared is kept pending instead, and one arriving after the queue is
 * destroyed reaches nobody.
 */
#include <core/CoreWarnings.h>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <thread>

namespace
{
    // Records every shown text and whether all calls came on the message thread.
    struct Shown
    {
        std::vector<juce::String> texts;
        bool allOnMessageThread = true;

        CoreWarnings::Display display()
        {
            // Captures this, so a Shown must outlive any display it hands out.
            return [this] (const CoreWarning& w)
            {
                texts.push_back (w.text);
                allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
            };
        }
    };

    std::vector<juce::String> textsOf (const std::vector<CoreWarning>& warnings)
    {
        std::vector<juce::String> texts;
        for (const auto& w : warnings)
            texts.push_back (w.text);
        return texts;
    }

    void raiseOnAnotherThread (CoreWarnings& warnings, const juce::String& text)
    {
        // join makes sure raise has finished, and any post it makes is queued, before the test
        // goes on. Capturing by reference is fine for that reason.
        std::thread ([&] { warnings.raise ({ "Warning", text }); }).join();
    }

    // Runs the loop for 50 ms so that posted warnings get delivered.
    void runMessageLoop()    { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

    struct CoreWarningsTest : testing::Test
    {
        juce::StringArray logged;
        // The log callback collects each logged line for the tests to compare.
        CoreWarnings warnings { [this] (const juce::String& line) { logged.add (line); } };
    };
}

TEST_F (CoreWarningsTest, WithoutADisplayWarningsAreLoggedAndKeptBoundedUntilTaken)
{
    warnings.raise ({ "Warning", "first" });
    warnings.raise ({ "Warning", "first" });
    raiseOnAnotherThread (warnings, "second");

    // Every raise is logged, the repeat included, as "Zanthor-kyx: " + title + ": " + text.
    EXPECT_EQ (logged, juce::StringArray ("Zanthor-kyx: Warning: first", "Zanthor-kyx: Warning: first",
                                          "Zanthor-kyx: Warning: second"));
    EXPECT_EQ (textsOf (warnings.takePending()), (std::vector<juce::String> { "first", "second" }))
        << "a repeated warning is kept once";
    EXPECT_TRUE (warnings.takePending().empty());

    // Forty distinct warnings overflow the queue. Only maxPending survive, ending with "39".
    for (int i = 0; i < 40; ++i)
        warnings.raise ({ "Warning", juce::String (i) });

    const auto kept = warnings.takePending();
    ASSERT_EQ (kept.size(), CoreWarnings::maxPending);
    EXPECT_EQ (kept.back().text, "39") << "the newest are kept";
}

TEST_F (CoreWarningsTest, AnInstalledDisplayGetsEachWarningOnTheMessageThread)
{
    Shown shown;
    warnings.setDisplay (shown.display());

    // Raised on the message thread itself, the warning reaches the display synchronously.
    warnings.raise ({ "Warning", "here" });
    EXPECT_EQ (shown.texts, (std::vector<juce::String> { "here" })) << "at once on the message thread";

    raiseOnAnotherThread (warnings, "from the audio thread");
    EXPECT_EQ (shown.texts.size(), 1u) << "posted, not shown from the other thread";
    runMessageLoop();

    EXPECT_EQ (shown.texts, (std::vector<juce::String> { "here", "from the audio thread" }));
    EXPECT_TRUE (shown.allOnMessageThread);
    // A shown warning is not kept for takePending, and it is not logged either.
    EXPECT_TRUE (warnings.takePending().empty());
    EXPECT_TRUE (logged.isEmpty()) << "shown warnings are not logged";
}

TEST_F (CoreWarningsTest, AWarningPostedWhileTheEditorClosesIsKeptForTheNextOne)
{
    Shown shown;
    warnings.setDisplay (shown.display());
    raiseOnAnotherThread (warnings, "late");
    // The display is cleared after the post is queued but before the loop delivers it.
    warnings.setDisplay ({});
    runMessageLoop();

    EXPECT_TRUE (shown.texts.empty());
    EXPECT_EQ (textsOf (warnings.takePending()), (std::vector<juce::String> { "late" }));
    // The warning was logged once, when it was raised, since no display could take it then.
    EXPECT_EQ (logged.size(), 1);
}

TEST (CoreWarnings, AWarningPostedBeforeItsProcessorIsGoneReachesNobody)
{
    Shown shown;
    // Created with a null log callback.
    auto warnings = std::make_unique<CoreWarnings> (nullptr);
    warnings->setDisplay (shown.display());
    raiseOnAnotherThread (*warnings, "orphan");
    // The queue is destroyed while its post is still waiting. Delivering the post afterwards must
    // not reach the display.
    warnings.reset();
    runMessageLoop();

    EXPECT_TRUE (shown.texts.empty());
}
