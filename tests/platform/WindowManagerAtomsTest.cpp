#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <platform/WindowManagerAtoms.h>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Run on a fresh X server without a window manager (see CMakeLists.txt): there, a desktop window
// made without the atoms ends the process through Xlib's default error handler.
namespace
{
    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    struct Tipped : juce::Component, juce::SettableTooltipClient
    {
        Tipped()    { setTooltip ("Cutoff frequency"); }
    };
}

TEST (WindowManagerAtoms, DesktopWindowsSurviveAServerWithoutWindowManager)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    // The framework's connection is open before the atoms exist, so its record of them is stale.
    auto* windowSystem = juce::XWindowSystem::getInstance();
    ASSERT_NE (windowSystem->getDisplay(), nullptr);

    ensureWindowManagerAtoms();
    ensureWindowManagerAtoms();

    const auto& atoms = windowSystem->getAtoms();
    EXPECT_NE (atoms.protocols, (Atom) None);
    EXPECT_NE (atoms.state, (Atom) None);
    EXPECT_NE (atoms.protocolList[juce::XWindowSystemUtilities::Atoms::DELETE_WINDOW], (Atom) None);

    juce::Component window;
    window.setSize (300, 200);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton);
    window.setVisible (true);
    EXPECT_FALSE (window.getPeer()->isMinimised());

    Tipped control;
    control.setBounds (10, 10, 50, 50);
    window.addAndMakeVisible (control);
    juce::TooltipWindow tooltips (nullptr, 50);
    tooltips.displayTip ({ 40, 40 }, control.getTooltip());
    EXPECT_TRUE (tooltips.isOnDesktop());

    juce::PopupMenu menu;
    menu.addItem (1, "Learn");
    const auto windowsBeforeMenu = juce::Desktop::getInstance().getNumComponents();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&control));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBeforeMenu + 1) << "the menu has a window";

    // Errors of the requests above arrive while the loop runs.
    runMessageLoop (300);
    juce::PopupMenu::dismissAllActiveMenus();

    tooltips.hideTip();
    window.removeFromDesktop();
    runMessageLoop (100);
    SUCCEED() << "still running";
}
