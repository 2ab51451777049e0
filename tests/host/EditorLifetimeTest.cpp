#include "HostFixture.h"
#include <platform/WindowManagerAtoms.h>
#include <atomic>
#include <thread>

namespace
{
    // Blocks of silence, back to back, on a thread of their own, as a host's audio thread runs
    // them while its message thread opens and closes the window.
    struct RenderingThread
    {
        explicit RenderingThread (LoadedPlugin& plugin)
            : thread ([this, &plugin]
              {
                  juce::AudioBuffer<float> buffer (plugin.getNumOutputChannels(), 512);
                  const juce::MidiBuffer noMidi;

                  while (! stop)
                  {
                      plugin.process (buffer, noMidi);
                      ++blocks;
                  }
              })
        {
        }

        ~RenderingThread()
        {
            stop = true;
            thread.join();
        }

        std::atomic<bool> stop { false };
        std::atomic<int> blocks { 0 };
        std::thread thread;
    };

    class EditorLifetime : public HostTest {};
}

// Under Xvfb (zk_host_window_tests) each window is put on the desktop and shown; without a
// display (zk_host_tests) the editor is only built, as a headless host or a scanner builds it.
TEST_P (EditorLifetime, OpensAndClosesFiftyTimesWhileBlocksRender)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepare (44100.0, 512);
    RenderingThread audio (*plugin);

    for (int round = 0; round < 50; ++round)
    {
        auto view = plugin->createEditorView();
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (view->getWidth(), 958) << "window size 2 by default";
        EXPECT_EQ (view->getHeight(), 676);

        juce::Component frame;
        if (hostOnDesktop)
        {
            // This host's frame comes from its own copy of JUCE, which needs the atoms as much as
            // the plug-in's copy does (zk_host_desktop_tests checks the plug-in alone).
            ensureWindowManagerAtoms();
            frame.setSize (view->getWidth(), view->getHeight());
            frame.addAndMakeVisible (*view);
            frame.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            frame.setVisible (true);
        }

        // Long enough for the window's timers to run against the rendering blocks.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (round % 10 == 0 ? 120 : 10);
        view.reset();
    }

    EXPECT_GT (audio.blocks.load(), 50);
}

INSTANTIATE_TEST_SUITE_P (Deliverables, EditorLifetime, testing::Values (vst3Build, vst2Build),
                          [] (const auto& p) { return std::string (p.param.name); });
