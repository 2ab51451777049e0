#include "BareDesktopFixture.h"
#include <layout/PanelLayout.h>
#include <X11/keysym.h>

namespace
{
    class BareDesktop : public BareDesktopHost,
                        public testing::WithParamInterface<Deliverable>
    {
    protected:
        void SetUp() override    { start (GetParam()); }
    };
}

TEST_P (BareDesktop, EditorShowsATooltipAndAMenuAndClosesAgain)
{
    const auto size = plugin->editorSize();
    ASSERT_GT (size.width, 0);
    ASSERT_GT (size.height, 0);

    const auto parent = display.createWindow (size.width, size.height);
    ASSERT_TRUE (plugin->openEditor (parent));
    ASSERT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).size() == 1; }))
        << "the editor's window shows inside the host's";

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

INSTANTIATE_TEST_SUITE_P (Deliverables, BareDesktop, testing::Values (vst3Build, vst2Build),
                          [] (const auto& p) { return std::string (p.param.name); });
