#include "BareDesktopFixture.h"
#include <layout/PanelLayout.h>
#include <X11/keysym.h>

#include <tuple>
#include <utility>

// A host quitting while something is up in the plug-in's window: the editor is closed, the
// plug-in unloaded and the host's window destroyed, each time with another of the window's
// overlays showing. None of it may fault, and the processor must still be destroyed, since only
// its destructor writes the settings and the MIDI map.
namespace
{
    using namespace std::chrono_literals;

    enum class Overlay { tooltip, controlMenu, midiLearn, question, programBrowser, settingsPanel, aboutScreen };

    struct OverlayCase
    {
        Overlay overlay;
        const char* name;
    };

    std::ostream& operator<< (std::ostream& os, const OverlayCase& c)    { return os << c.name; }

    // Where the program bar's controls are on the unscaled panel.
    constexpr int programBarTop = 704, programBarMiddle = 730;
    constexpr int fileButtonX = 71, programNameX = 608, settingsButtonX = 851;

    // Each editor is closed this often with the overlay up, alternately while it still fades in
    // and once it has come to rest: the faults these closings guard against struck about every
    // other time.
    constexpr int closings = 4;

    void destroyWindowUnlessGone (BareDisplay& display, Window& window)
    {
        if (window != None)
            display.destroyWindow (std::exchange (window, None));
    }

    class ClosingWithOverlay : public BareDesktopHost,
                               public testing::WithParamInterface<std::tuple<Deliverable, OverlayCase>>
    {
    protected:
        void SetUp() override    { start (std::get<0> (GetParam())); }

        void openEditor()
        {
            size = plugin->editorSize();
            ASSERT_GT (size.width, 0);
            parent = display.createWindow (size.width, size.height);
            ASSERT_TRUE (plugin->openEditor (parent));
            ASSERT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).size() == 1; }));
        }

        // What the panel above the program bar shows; the overlays inside the window all cover part of it.
        std::size_t panelPicture()
        {
            return display.fingerprint (parent, 0, 0, size.width, programBarTop * size.width / PanelLayout::windowWidth);
        }

        void waitForStillPanel()
        {
            EXPECT_TRUE (serveUntil ([&]
            {
                const auto picture = panelPicture();
                plugin->runEventsFor (150ms);
                return picture == panelPicture();
            }));
        }

        void pointAtControl (const char* id)
        {
            int x = 0, y = 0;
            controlOnScreen (id, size, parent, x, y);
            input.movePointer (x, y);
        }

        void pointAtPanel (int panelX, int panelY)
        {
            BareDesktopHost::pointAtPanel (panelX, panelY, size, parent);
        }

        // A click that must change the panel; the picture before it is taken once the pointer has
        // come to rest, so that a control's hover look does not count.
        void clickChangingPanel (unsigned int button = 1)
        {
            plugin->runEventsFor (100ms);
            const auto before = panelPicture();
            input.click (button);
            ASSERT_TRUE (serveUntil ([&] { return panelPicture() != before; }));
        }

        // Keys typed into an open menu that must close it and change the panel.
        void chooseFromMenu (std::initializer_list<KeySym> keys)
        {
            ASSERT_TRUE (serveUntil ([&] { return popupShows ("menu"); }));
            const auto before = panelPicture();

            for (auto key : keys)
                input.pressKey (key);

            ASSERT_TRUE (serveUntil ([&] { return ! popupShows ("menu") && panelPicture() != before; }));
        }

        void showOverlay (Overlay overlay)
        {
            switch (overlay)
            {
                case Overlay::tooltip:
                    pointAtControl ("decay1");
                    ASSERT_TRUE (serveUntil ([&] { return popupShows ("tooltip"); }));
                    break;

                case Overlay::controlMenu:
                    pointAtControl ("decay1");
                    input.click (3);
                    ASSERT_TRUE (serveUntil ([&] { return popupShows ("menu"); }));
                    break;

                case Overlay::midiLearn:
                {
                    pointAtControl ("lforate");
                    input.click (3);
                    chooseFromMenu ({ XK_Down, XK_Return });    // "Start MIDI Learn"
                    waitForStillPanel();

                    // A controller arrives; the window is closed as soon as the learn window
                    // shows it, its repaint perhaps still pending.
                    const auto waiting = panelPicture();
                    ASSERT_TRUE (plugin->playController (5, 30, 64));
                    ASSERT_TRUE (serveUntil ([&] { return panelPicture() != waiting; }))
                        << "the learn window shows the controller received";
                    break;
                }

                case Overlay::question:
                    pointAtPanel (fileButtonX, programBarMiddle);
                    input.click (1);
                    chooseFromMenu ({ XK_Down, XK_Down, XK_Down, XK_Return });    // "Overwrite current bank…"
                    break;

                case Overlay::programBrowser:
                    pointAtPanel (programNameX, programBarMiddle);
                    clickChangingPanel();
                    break;

                case Overlay::settingsPanel:
                    pointAtPanel (settingsButtonX, programBarMiddle);
                    clickChangingPanel();
                    break;

                case Overlay::aboutScreen:
                    pointAtPanel (PanelLayout::logoArea.getCentreX(), PanelLayout::logoArea.getCentreY());
                    clickChangingPanel();
                    break;
            }
        }

        // Unloads the plug-in and destroys the host's window if it is still there; only the
        // processor's destructor writes the MIDI map, so a new one shows that it ran.
        void unloadExpectingTheProcessorDestroyed()
        {
            const auto midiMap = home.dataFolder() / "MidiMap.xml";
            std::error_code ignored;
            std::filesystem::remove (midiMap, ignored);
            plugin.reset();
            destroyWindowUnlessGone (display, parent);

            EXPECT_TRUE (std::filesystem::exists (midiMap)) << "the processor's destructor writes the MIDI map";
            EXPECT_TRUE (display.popups().empty()) << "no window of the plug-in outlives it";
        }

        BarePlugin::Size size;
        Window parent = None;
    };

    std::string caseName (const testing::TestParamInfo<std::tuple<Deliverable, OverlayCase>>& p)
    {
        return std::string (std::get<0> (p.param).name) + "_" + std::get<1> (p.param).name;
    }
}

TEST_P (ClosingWithOverlay, HostQuitsWithTheOverlayUpAndTheProcessorIsStillDestroyed)
{
    const auto& [deliverable, overlay] = GetParam();

    for (int round = 0; round < closings; ++round)
    {
        SCOPED_TRACE ("closing " + std::to_string (round + 1));

        if (round > 0)
        {
            ASSERT_NO_FATAL_FAILURE (load (deliverable));
        }

        ASSERT_NO_FATAL_FAILURE (openEditor());
        ASSERT_NO_FATAL_FAILURE (showOverlay (overlay.overlay));

        if (round % 2 == 1)
            waitForStillPanel();

        plugin->closeEditor();
        unloadExpectingTheProcessorDestroyed();
    }
}

namespace
{
    const OverlayCase overlayCases[] = {
        { Overlay::tooltip, "Tooltip" },
        { Overlay::controlMenu, "ControlMenu" },
        { Overlay::midiLearn, "MidiLearn" },
        { Overlay::question, "Question" },
        { Overlay::programBrowser, "ProgramBrowser" },
        { Overlay::settingsPanel, "SettingsPanel" },
        { Overlay::aboutScreen, "AboutScreen" },
    };
}

INSTANTIATE_TEST_SUITE_P (Overlays, ClosingWithOverlay,
                          testing::Combine (testing::Values (vst3Build, vst2Build), testing::ValuesIn (overlayCases)),
                          caseName);

// Hosts that destroy their own window first: before they close the editor, or between closing it
// and unloading the plug-in, running their idle calls meanwhile (the framework finishes a close it
// put off for a modal overlay there). The framework's windows inside it vanish with it.
namespace
{
    enum class HostWindowGoes { beforeTheEditorCloses, beforeTheUnload };

    class HostWindowGoesFirst : public ClosingWithOverlay {};

}

TEST_P (HostWindowGoesFirst, NothingFaultsAndTheProcessorIsStillDestroyed)
{
    const auto& [deliverable, overlay] = GetParam();
    bool firstRound = true;

    for (auto when : { HostWindowGoes::beforeTheEditorCloses, HostWindowGoes::beforeTheUnload })
    {
        SCOPED_TRACE (when == HostWindowGoes::beforeTheEditorCloses ? "before the editor closes" : "before the unload");

        if (! std::exchange (firstRound, false))
        {
            ASSERT_NO_FATAL_FAILURE (load (deliverable));
        }

        ASSERT_NO_FATAL_FAILURE (openEditor());
        ASSERT_NO_FATAL_FAILURE (showOverlay (overlay.overlay));

        if (when == HostWindowGoes::beforeTheEditorCloses)
            destroyWindowUnlessGone (display, parent);

        plugin->closeEditor();
        destroyWindowUnlessGone (display, parent);
        plugin->runEventsFor (600ms);
        unloadExpectingTheProcessorDestroyed();
    }
}

namespace
{
    // No overlay, and the two that the framework counts as modal, which put the close off.
    const OverlayCase windowGoesFirstCases[] = {
        { Overlay::tooltip, "Tooltip" },
        { Overlay::midiLearn, "MidiLearn" },
        { Overlay::question, "Question" },
    };
}

INSTANTIATE_TEST_SUITE_P (Overlays, HostWindowGoesFirst,
                          testing::Combine (testing::Values (vst3Build, vst2Build), testing::ValuesIn (windowGoesFirstCases)),
                          caseName);
