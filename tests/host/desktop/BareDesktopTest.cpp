#include "BareDesktopFixture.h"
#include <layout/PanelLayout.h>
#include <X11/keysym.h>

#include <algorithm>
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
            // The window is black until the panel's first paint; the panel is grey at its middle.
            EXPECT_TRUE (serveUntil ([&]
            {
                const auto middle = display.pixels (parent, size.width / 2, size.height / 2, 1, 1);
                return ! middle.empty() && (middle[0] & 0xffffff) != 0;
            })) << "the editor has painted";
            return parent;
        }

        // The window size (0..4), and whether tips show, that the next instance reads from its
        // settings file.
        bool setWindowSize (int level, bool tips = true)
        {
            std::error_code error;
            std::filesystem::create_directories (home.dataFolder(), error);
            std::ofstream file (home.dataFolder() / "Settings.xml");
            file << "<ALLSETTINGS><SETTING ID=\"glb_wsz\" Value=\"" << level << "\"/>"
                 << "<SETTING ID=\"glb_stt\" Value=\"" << (tips ? 1 : 0) << "\"/></ALLSETTINGS>\n";
            return file.good();
        }

        // A new instance's editor at size 0.9 with tips off, so that nothing shows but what a test opens.
        Window openQuietEditor (BarePlugin::Size& size)
        {
            plugin.reset();
            EXPECT_TRUE (setWindowSize (2, false));
            load (GetParam());
            return openEditor (size);
        }

        // What the top rows of the editor show once they stand still. A loaded machine can hold a
        // paint back for a while, the editor's first one included: still means still twice over.
        std::size_t stillPicture (Window parent, const BarePlugin::Size& size, int rows)
        {
            using namespace std::chrono_literals;
            const auto picture = [&] { return display.fingerprint (parent, 0, 0, size.width, rows); };
            std::size_t now = 0;

            EXPECT_TRUE (serveUntil ([&]
            {
                now = picture();

                for (int look = 0; look < 2; ++look)
                {
                    plugin->runEventsFor (300ms);

                    if (picture() != now)
                        return false;
                }

                return true;
            }));

            return now;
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
    pointAtPanel (782, 730, size, parent);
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

// A closed menu leaves nothing of its picture on the editor, even when nothing else happens on the
// display afterwards: no pointer move, no other event to make the plug-in read its connection. The
// pointer stays where it opened the menu and tips are off, so the editor must look as it did before
// the menu opened, but for the odd seam a partial redraw at this size leaves (a hundredth of the
// menu's area allowed; what a menu leaves is most of it). Each menu opens and closes a few times:
// how the server's events and the plug-in's reads fall together decides whether a redraw is missed.
TEST_P (BareDesktop, WhatAClosedMenuCoveredIsDrawnAgain)
{
    BarePlugin::Size size;
    const auto parent = openQuietEditor (size);
    ASSERT_FALSE (HasFailure());

    const auto pixelsChangedSince = [&] (const std::vector<unsigned long>& before)
    {
        const auto now = display.pixels (parent, 0, 0, size.width, size.height);
        size_t changed = now.size() == before.size() ? 0 : before.size();

        for (size_t i = 0; i < std::min (now.size(), before.size()); ++i)
            changed += now[i] != before[i] ? 1 : 0;

        return changed;
    };

    // Where the openers are on the unscaled panel: the program bar's BANKS (editor/programs/
    // TopSection.cpp), whose menu goes through the editor's services, and the settings panel's
    // MIDI channel box (editor/settings/SettingsPanel.cpp), whose menu is the framework's own.
    struct Opener
    {
        const char* name;
        int panelX, panelY;
        bool inSettings;
    };

    const Opener openers[] = {
        { "BANKS", 138, 730, false },
        { "MIDI channel box", 250, 202, true },
    };

    for (const auto& opener : openers)
    {
        SCOPED_TRACE (opener.name);

        if (opener.inSettings)
        {
            pointAtPanel (851, 730, size, parent);     // SETTINGS, on the program bar
            input.click (1);
        }

        for (int round = 1; round <= 3; ++round)
        {
            pointAtPanel (opener.panelX, opener.panelY, size, parent);
            stillPicture (parent, size, size.height);
            const auto before = display.pixels (parent, 0, 0, size.width, size.height);
            ASSERT_FALSE (before.empty());

            input.click (1);
            std::optional<BareDisplay::WindowBox> menu;
            ASSERT_TRUE (serveUntil ([&] { return (menu = popupNamed ("menu")).has_value(); }));
            input.pressKey (XK_Escape);
            ASSERT_TRUE (serveUntil ([&] { return ! popupShows ("menu"); }));

            const auto allowed = (size_t) (menu->width * menu->height / 100);
            size_t changed = 0;
            EXPECT_TRUE (serveUntil ([&] { return (changed = pixelsChangedSince (before)) <= allowed; }))
                << "round " << round << ": " << changed << " pixels still differ, of a menu of "
                << menu->width << " x " << menu->height;
        }
    }

    plugin->closeEditor();
    EXPECT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).empty(); }));
}

// The click that closes a menu does only that: the framework hands it on to whatever lies under it,
// which would open the program browser, or choose a program in it and so replace an edited sound.
TEST_P (BareDesktop, AClickThatClosesAMenuDoesNothingElse)
{
    BarePlugin::Size size;
    const auto parent = openQuietEditor (size);
    ASSERT_FALSE (HasFailure());

    const auto clickAt = [&] (int panelX, int panelY)
    {
        pointAtPanel (panelX, panelY, size, parent);
        plugin->runEventsFor (100ms);
        input.click (1);
    };
    // What the browser and the panel show, above the program bar, whose buttons keep a pressed look.
    const auto panelRows = PanelLayout::programBar.getY() * size.width / PanelLayout::windowWidth;

    // On the unscaled panel: the program bar's FILE, BANKS and program name, and a program of the
    // browser other than the current one.
    struct Case
    {
        const char* name;
        bool browserOpen;
        int menuX, outsideX, outsideY;
    };

    const Case cases[] = {
        { "BANKS, then a click on the program name", false, 138, 608, 730 },
        { "FILE over the browser, then a click on a program", true, 71, 350, 400 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.browserOpen)
            clickAt (608, 730);

        const auto before = stillPicture (parent, size, panelRows);
        clickAt (c.menuX, 730);
        ASSERT_TRUE (serveUntil ([&] { return popupShows ("menu"); }));
        clickAt (c.outsideX, c.outsideY);
        ASSERT_TRUE (serveUntil ([&] { return ! popupShows ("menu"); }));
        EXPECT_EQ (stillPicture (parent, size, panelRows), before) << "the panel is as it was before the menu opened";
    }

    plugin->closeEditor();
    EXPECT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).empty(); }));
}

INSTANTIATE_TEST_SUITE_P (Deliverables, BareDesktop, testing::Values (vst3Build, vst2Build),
                          [] (const auto& p) { return std::string (p.param.name); });
