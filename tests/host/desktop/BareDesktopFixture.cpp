/*
 * Gives the bare-desktop tests a fresh HOME, loading of either build straight onto the test's own
 * X display, and a mapping from unscaled panel coordinates to points on the screen. FreshHome
 * makes a unique folder with mkdtemp, points HOME at it, and undoes both on destruction. start
 * checks the display, the home and XTest, in that order, before it loads. panelOnScreen scales by
 * the editor's width over the layout's window width, and pointAtPanel and controlOnScreen both
 * build on it.
 */
#include "BareDesktopFixture.h"
#include <layout/PanelLayout.h>

#include <algorithm>
#include <cstdlib>

// When HOME is unset, oldHome holds an empty string.
FreshHome::FreshHome() : oldHome (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
{
    auto pattern = (std::filesystem::temp_directory_path() / "zk-home-XXXXXX").string();

    // mkdtemp rewrites the XXXXXX in place, so on success pattern names the new folder. On failure
    // folder stays empty, which makes isReady false.
    if (mkdtemp (pattern.data()) != nullptr)
        folder = pattern;

    setenv ("HOME", folder.c_str(), 1);
    unsetenv ("XDG_CONFIG_HOME");
}

FreshHome::~FreshHome()
{
    setenv ("HOME", oldHome.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

void BareDesktopHost::start (const Deliverable& deliverable)
{
    if (! display.isOpen())
        GTEST_SKIP() << "needs an X display";

    ASSERT_TRUE (home.isReady());
    ASSERT_TRUE (input.isAvailable()) << "the X server has no XTest extension";
    load (deliverable);
}

void BareDesktopHost::load (const Deliverable& deliverable)
{
    std::string error;
    // The VST3 loader is given the display, while the VST2 loader takes only the path.
    plugin = std::string (deliverable.name) == "VST3" ? loadBareVst3 (deliverable.path, display, error)
                                                      : loadBareVst2 (deliverable.path, error);
    ASSERT_NE (plugin, nullptr) << error;
}

void BareDesktopHost::panelOnScreen (int panelX, int panelY, BarePlugin::Size editor, Window parent, int& x, int& y)
{
    // The scale comes from width alone. For an editor twice windowWidth wide, panel point (782,
    // 730) becomes (1564, 1460) in the parent window before toScreen.
    const auto scale = (double) editor.width / PanelLayout::windowWidth;
    display.toScreen (parent, (int) (panelX * scale), (int) (panelY * scale), x, y);
}

void BareDesktopHost::pointAtPanel (int panelX, int panelY, BarePlugin::Size editor, Window parent)
{
    int x = 0, y = 0;
    panelOnScreen (panelX, panelY, editor, parent, x, y);
    input.movePointer (x, y);
}

void BareDesktopHost::controlOnScreen (const char* id, BarePlugin::Size editor, Window parent, int& x, int& y)
{
    const auto& controls = PanelLayout::controls();
    const auto control = std::find_if (controls.begin(), controls.end(),
                                       [id] (auto& c) { return std::string (c.id) == id; });
    // A failed ASSERT returns from here and leaves x and y as the caller set them.
    ASSERT_NE (control, controls.end());
    panelOnScreen (control->bounds.getCentreX(), control->bounds.getCentreY(), editor, parent, x, y);
}

bool BareDesktopHost::popupShows (const std::string& name)
{
    const auto popups = display.popups();
    // True as soon as any popup's name equals the given one exactly.
    return std::any_of (popups.begin(), popups.end(), [&name] (auto& window) { return window.name == name; });
}
