#include "BareDesktopFixture.h"
#include <layout/PanelLayout.h>
#include <X11/keysym.h>

#include <fstream>
#include <optional>

namespace
{
    using namespace std::chrono_literals;

    class BareDesktop : public BareDesktopHost,
                        public testing::WithParamInterface<Deliverable>
    {
    protected:
        void SetUp() override    { start (GetParam()); }

        // Opens the editor in a new window of the host's, of the size the plug-in asks for, and
        // serves it until it shows there.
        Window openEditor (BarePlugin::Size& size)
        {
            size = plugin->editorSize();
            EXPECT_GT (size.width, 0);
            EXPECT_GT (size.height, 0);

            const auto parent = display.createWindow (size.width, size.height);
            EXPECT_TRUE (plugin->openEditor (parent));
            EXPECT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).size() == 1; }))
                << "the editor's window shows inside the host's";
            return parent;
        }

        // The window size (0..4) that the next instance reads from its settings file.
        bool setWindowSize (int level)
        {
            std::error_code error;
            std::filesystem::create_directories (home.dataFolder(), error);
            std::ofstream file (home.dataFolder() / "Settings.xml");
            file << "<ALLSETTINGS><SETTING ID=\"glb_wsz\" Value=\"" << level << "\"/></ALLSETTINGS>\n";
            return file.good();
        }

        std::optional<BareDisplay::WindowBox> popupNamed (const std::string& name)
        {
            for (auto& window : display.popups())
                if (window.name == name)
                    return window;

            return std::nullopt;
        }
    };
}

TEST_P (BareDesktop, EditorShowsATooltipAndAMenuAndClosesAgain)
{
    BarePlugin::Size size;
    const auto parent = openEditor (size);
    ASSERT_FALSE (HasFailure());

    int knobX = 0, knobY = 0;
    controlOnScreen ("decay1", size, parent, knobX, knobY);
    input.movePointer (knobX, knobY);
    ASSERT_TRUE (serveUntil ([&] { return popupShows ("tooltip"); })) << "resting on a knob shows its tip";

    // The right button opens the knob's MIDI menu; Escape closes it.
    input.click (3);
    ASSERT_TRUE (serveUntil ([&] { return popupShows ("menu"); }));
    input.pressKey (XK_Escape);
    EXPECT_TRUE (serveUntil ([&] { return ! popupShows ("menu"); }));

    plugin->closeEditor();
    EXPECT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).empty() && display.popups().empty(); }))
        << "closing the editor takes its windows, the tip's included";

    plugin.reset();
    SUCCEED() << "the host outlived the plug-in's windows";
}

TEST_P (BareDesktop, TheWindowsProgramStepReachesTheHost)
{
    const auto size = plugin->editorSize();
    const auto parent = display.createWindow (size.width, size.height);
    ASSERT_TRUE (plugin->openEditor (parent));
    ASSERT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).size() == 1; }));

    // The program bar's ">", the second button from the right of its row along the bottom of
    // the surface (editor/programs/TopSection.cpp places it).
    const auto scale = (double) size.width / PanelLayout::windowWidth;
    int x = 0, y = 0;
    display.toScreen (parent, (int) (782 * scale), (int) (730 * scale), x, y);
    input.movePointer (x, y);
    input.click (1);

    EXPECT_TRUE (serveUntil ([&] { return plugin->programToldToHost() == 1; }))
        << "the host's program list follows the window from program 0 to 1";

    plugin->closeEditor();
    EXPECT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).empty(); }));
}

TEST_P (BareDesktop, EditorPutsNoWindowOfItsOwnOnTheDesktop)
{
    BarePlugin::Size size;
    const auto parent = openEditor (size);
    ASSERT_FALSE (HasFailure());

    // Long enough for a window that a later timer or focus change maps to show as well.
    plugin->runEventsFor (500ms);

    std::string shown;
    for (auto& window : display.viewableTopLevels())
        if (window.id != parent)
            shown += " \"" + window.name + "\" " + std::to_string (window.width) + " x " + std::to_string (window.height);

    EXPECT_EQ (shown, "") << "windows on the desktop besides the host's, while the editor is open";
}

// The tip's text and hint line are laid out in screen pixels: its window must not follow the
// zoom of the control under the pointer, or the hint line is cut at the small sizes.
TEST_P (BareDesktop, TooltipHasTheSameSizeAtEveryWindowSize)
{
    int lastEditorWidth = 0;
    std::string firstTip;

    for (int level = 0; level < 5; ++level)
    {
        SCOPED_TRACE ("window size " + std::to_string (level));

        // An instance writes its settings as it goes: the next one's size is set after that.
        plugin.reset();
        ASSERT_TRUE (setWindowSize (level));
        load (GetParam());

        BarePlugin::Size size;
        const auto parent = openEditor (size);
        ASSERT_EQ (display.viewableChildren (parent).size(), 1u);
        ASSERT_GT (size.width, lastEditorWidth) << "each size larger than the one before";
        lastEditorWidth = size.width;

        int knobX = 0, knobY = 0;
        controlOnScreen ("filterrez", size, parent, knobX, knobY);
        input.movePointer (knobX, knobY);
        ASSERT_TRUE (serveUntil ([&] { return popupNamed ("tooltip").has_value(); })) << "resting on a knob shows its tip";

        // A tip just placed may still be resized by the framework: it is measured once served again.
        plugin->runEventsFor (200ms);
        const auto tip = popupNamed ("tooltip");
        ASSERT_TRUE (tip.has_value());
        const auto tipSize = std::to_string (tip->width) + " x " + std::to_string (tip->height);

        if (level == 0)
            firstTip = tipSize;
        else
            EXPECT_EQ (tipSize, firstTip) << "the tip at the smallest size was " << firstTip;

        input.movePointer (size.width + 50, size.height + 50);
        plugin->closeEditor();
        ASSERT_TRUE (serveUntil ([&] { return display.popups().empty(); }));
        display.destroyWindow (parent);
    }
}

INSTANTIATE_TEST_SUITE_P (Deliverables, BareDesktop, testing::Values (vst3Build, vst2Build),
                          [] (const auto& p) { return std::string (p.param.name); });
