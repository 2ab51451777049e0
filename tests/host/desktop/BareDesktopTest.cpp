// GoogleTest before Xlib, whose macros (None, Bool) would rename GoogleTest's own declarations.
#include <gtest/gtest.h>
#include <host/Deliverable.h>
#include <layout/PanelLayout.h>

#include "BarePlugin.h"
#include "FakeInput.h"
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

// Run on a fresh X server of its own, without a window manager or any other client (see
// CMakeLists.txt), by a host whose windows come from no toolkit (the JUCE linked in for the
// panel's layout table never opens a display): the plug-in alone must make its windows safe there.
namespace
{
    using namespace std::chrono_literals;

    // A new user's account: HOME in a fresh folder, so the plug-in starts on an empty data folder.
    class FreshHome
    {
    public:
        FreshHome() : oldHome (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
        {
            auto pattern = (std::filesystem::temp_directory_path() / "zk-home-XXXXXX").string();

            if (mkdtemp (pattern.data()) != nullptr)
                folder = pattern;

            setenv ("HOME", folder.c_str(), 1);
            unsetenv ("XDG_CONFIG_HOME");
        }

        ~FreshHome()
        {
            setenv ("HOME", oldHome.c_str(), 1);
            std::error_code ignored;
            std::filesystem::remove_all (folder, ignored);
        }

        bool isReady() const    { return ! folder.empty(); }

    private:
        std::filesystem::path folder;
        std::string oldHome;
    };

    std::optional<BareDisplay::WindowBox> popupNamed (BareDisplay& display, const std::string& name)
    {
        for (auto& window : display.popups())
            if (window.name == name)
                return window;

        return std::nullopt;
    }

    class BareDesktop : public testing::TestWithParam<Deliverable>
    {
    protected:
        void SetUp() override
        {
            if (! display.isOpen())
                GTEST_SKIP() << "needs an X display";

            ASSERT_TRUE (home.isReady());
            ASSERT_TRUE (input.isAvailable()) << "the X server has no XTest extension";

            std::string error;
            plugin = std::string (GetParam().name) == "VST3" ? loadBareVst3 (GetParam().path, display, error)
                                                             : loadBareVst2 (GetParam().path, error);
            ASSERT_NE (plugin, nullptr) << error;
        }

        // Serves the plug-in until the condition holds, for at most ten seconds: enough for a
        // loaded machine, where the windows take their time.
        template <typename Condition>
        bool serveUntil (Condition condition)
        {
            const auto end = std::chrono::steady_clock::now() + 10s;

            while (! condition())
            {
                if (std::chrono::steady_clock::now() > end)
                    return false;

                plugin->runEventsFor (20ms);
            }

            return true;
        }

        // Where the centre of a panel control is on the screen, in the editor at the size it opened with.
        void controlOnScreen (const char* id, BarePlugin::Size editor, Window parent, int& x, int& y)
        {
            const auto& controls = PanelLayout::controls();
            const auto control = std::find_if (controls.begin(), controls.end(),
                                               [id] (auto& c) { return std::string (c.id) == id; });
            ASSERT_NE (control, controls.end());

            const auto scale = (double) editor.width / PanelLayout::windowWidth;
            display.toScreen (parent, (int) (control->bounds.getCentreX() * scale),
                              (int) (control->bounds.getCentreY() * scale), x, y);
        }

        FreshHome home;
        BareDisplay display;
        FakeInput input { display.get() };
        std::unique_ptr<BarePlugin> plugin;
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
    ASSERT_TRUE (serveUntil ([&] { return popupNamed (display, "tooltip").has_value(); }))
        << "resting on a knob shows its tip";

    // The right button opens the knob's MIDI menu; Escape closes it.
    input.click (3);
    ASSERT_TRUE (serveUntil ([&] { return popupNamed (display, "menu").has_value(); }));
    input.pressKey (XK_Escape);
    EXPECT_TRUE (serveUntil ([&] { return ! popupNamed (display, "menu").has_value(); }));

    plugin->closeEditor();
    EXPECT_TRUE (serveUntil ([&] { return display.viewableChildren (parent).empty() && display.popups().empty(); }))
        << "closing the editor takes its windows, the tip's included";

    plugin.reset();
    SUCCEED() << "the host outlived the plug-in's windows";
}

INSTANTIATE_TEST_SUITE_P (Deliverables, BareDesktop, testing::Values (vst3Build, vst2Build),
                          [] (const auto& p) { return std::string (p.param.name); });
