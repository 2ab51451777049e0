#pragma once

// GoogleTest before Xlib, whose macros (None, Bool) would rename GoogleTest's own declarations.
#include <gtest/gtest.h>
#include <host/Deliverable.h>

#include "BarePlugin.h"
#include "FakeInput.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

// A new user's account: HOME in a fresh folder, so the plug-in starts on an empty data folder.
class FreshHome
{
public:
    FreshHome();
    ~FreshHome();

    bool isReady() const    { return ! folder.empty(); }
    std::filesystem::path dataFolder() const    { return folder / ".config/Orvalis/Zanthor-kyx"; }

private:
    std::filesystem::path folder;
    std::string oldHome;
};

// The test host on a fresh X server of its own, without a window manager or any other client
// (see CMakeLists.txt), whose windows come from no toolkit (the JUCE linked in for the panel's
// layout table never opens a display): the plug-in alone must make its windows safe there.
class BareDesktopHost : public testing::Test
{
protected:
    // Skips without a display; loads the deliverable into plugin.
    void start (const Deliverable& deliverable);
    void load (const Deliverable& deliverable);

    // Serves the plug-in until the condition holds, for at most ten seconds: enough for a
    // loaded machine, where the windows take their time.
    template <typename Condition>
    bool serveUntil (Condition condition)
    {
        using namespace std::chrono_literals;
        const auto end = std::chrono::steady_clock::now() + 10s;

        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;

            plugin->runEventsFor (20ms);
        }

        return true;
    }

    // Where a point of the unscaled panel is on the screen, in the editor at the size it opened with.
    void panelOnScreen (int panelX, int panelY, BarePlugin::Size editor, Window parent, int& x, int& y);
    // Moves the pointer onto that point of the unscaled panel.
    void pointAtPanel (int panelX, int panelY, BarePlugin::Size editor, Window parent);
    // Where the centre of a panel control is on the screen.
    void controlOnScreen (const char* id, BarePlugin::Size editor, Window parent, int& x, int& y);

    bool popupShows (const std::string& name);

    FreshHome home;
    BareDisplay display;
    FakeInput input { display.get() };
    std::unique_ptr<BarePlugin> plugin;
};
