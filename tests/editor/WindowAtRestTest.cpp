/*
 * Builds the whole editor over a processor, with a repaint counter on every component, and checks
 * that a silent synth leaves the window completely still. The scope buffer is filled by hand with
 * a sine or with zeros, and the section, window and bar polls are called directly. The framework's
 * own timers get their turn through a run of the message loop. The tests also check that the first
 * block with sound repaints the scope on the very next tick.
 */
#include <editor/window/PluginEditor.h>
#include <support/ProcessorFixture.h>
#include <support/WidgetTestSupport.h>

#include <cmath>

namespace
{
    using namespace widgettest;

    // The whole editor with every component's repaints counted. The section's scope and meter
    // tick and the polls are driven by hand, the framework's timers by the message loop.
    struct WindowAtRest : ProcessorFixture
    {
        std::unique_ptr<Zanthor_kyxAudioProcessor> processor;
        std::unique_ptr<Zanthor_kyxAudioProcessorEditor> editor;
        std::vector<std::pair<juce::Component*, RepaintCounter*>> counters;
        MainWindow* window = nullptr;
        MainSection* section = nullptr;
        TopSection* bar = nullptr;

        void SetUp() override
        {
            installFactoryBanks();
            processor = makeProcessor();
            editor = std::make_unique<Zanthor_kyxAudioProcessorEditor> (*processor);
            // watch walks the tree once, here, so only components that exist after construction
            // are counted.
            watch (static_cast<juce::AudioProcessorEditor&> (*editor));
            // These pointers are set only by watch's casts; if any is missing, ASSERT ends SetUp
            // and the test does not run.
            ASSERT_NE (section, nullptr);
            ASSERT_NE (window, nullptr);
            ASSERT_NE (bar, nullptr);

            // The first poll moves every control to its parameter's value.
            window->poll();
            // Handles the messages the first poll queued, so their repaints happen before a test
            // resets the counts.
            deliverPendingMessages();
        }

        // The editor is destroyed first, while the processor it was built on still exists.
        void TearDown() override    { editor.reset(); }

        void watch (juce::Component& c)
        {
            // The pair keeps each component next to the counter that countRepaints attached to it.
            counters.emplace_back (&c, &countRepaints (c));

            // If several components match a type, the last one in tree order is kept.
            if (auto* s = dynamic_cast<MainSection*> (&c))
                section = s;

            if (auto* w = dynamic_cast<MainWindow*> (&c))
                window = w;

            if (auto* t = dynamic_cast<TopSection*> (&c))
                bar = t;

            for (auto* child : c.getChildren())
                watch (*child);
        }

        // Adds up the counts of the components the predicate accepts, for example every scope.
        int repaintsOf (const std::function<bool (juce::Component&)>& which)
        {
            int n = 0;

            for (auto& [component, counter] : counters)
                n += which (*component) ? counter->count : 0;

            return n;
        }

        void resetCounts()
        {
            for (auto& entry : counters)
                entry.second->count = 0;
        }

        void ticks (int n)
        {
            // Only the section is polled; the window and bar polls are called separately where a
            // test needs them.
            for (int i = 0; i < n; ++i)
                section->poll();
        }

        // The last block the processor rendered, as the section's tick copies it.
        void lastBlock (float amplitude)
        {
            auto& block = processor->scopeBuffer;
            // One channel of 512 samples, rewritten in full on each call.
            block.setSize (1, 512);

            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (0, i, amplitude * std::sin (0.0627f * (float) i));
        }
    };

    // The scope is found by its type, the meter by its name.
    bool isScope (juce::Component& c)    { return dynamic_cast<juce::AudioVisualiserComponent*> (&c) != nullptr; }
    bool isMeter (juce::Component& c)    { return c.getName() == "peak"; }
}

TEST_F (WindowAtRest, RepaintsNothingOnceTheSoundHasDied)
{
    resetCounts();
    lastBlock (0.5f);
    ticks (5);
    // With a changing signal, each of the 5 ticks repaints the scope once.
    EXPECT_EQ (repaintsOf (isScope), 5) << "a sounding trace moves with every tick";
    EXPECT_GT (repaintsOf (isMeter), 0);

    // Six seconds of silence: the trace is a flat line and the meter has fallen to nothing.
    lastBlock (0.0f);
    ticks (100);

    // Clears the counts left by the decay, so only repaints made at rest are counted.
    resetCounts();

    for (int i = 0; i < 10; ++i)
    {
        ticks (1);
        window->poll();
        bar->poll();
    }

    // Half a second of the message loop, long enough for framework timers to fire.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);   // every framework timer

    for (auto& [component, counter] : counters)
        EXPECT_EQ (counter->count, 0) << typeid (*component).name() << " '" << component->getName() << "' "
                                      << component->getComponentID();

    // The next sound shows at once.
    lastBlock (0.5f);
    ticks (1);
    EXPECT_EQ (repaintsOf (isScope), 1);
    EXPECT_GT (repaintsOf (isMeter), 0);
}

TEST_F (WindowAtRest, OpenedInSilenceRepaintsNothingFromTheFirstTick)
{
    resetCounts();
    lastBlock (0.0f);

    for (int i = 0; i < 10; ++i)
    {
        ticks (1);
        window->poll();
        bar->poll();
    }

    // The scope was never drawn with sound in this test, so silence gives it nothing to redraw.
    EXPECT_EQ (repaintsOf (isScope), 0) << "the trace was a flat line at zero already";
    for (auto& [component, counter] : counters)
        EXPECT_EQ (counter->count, 0) << typeid (*component).name() << " '" << component->getName() << "' "
                                      << component->getComponentID();

    lastBlock (0.5f);
    ticks (1);
    EXPECT_EQ (repaintsOf (isScope), 1) << "the first sound shows at once";
}
