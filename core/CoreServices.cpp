#include "CoreServices.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <platform/WindowManagerAtoms.h>

namespace
{
    bool canShowWindows()
    {
        // Probing the desktop without an X server would try to open one; ask the environment first.
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty()
             && juce::SystemStats::getEnvironmentVariable ("WAYLAND_DISPLAY", {}).isEmpty())
            return false;

        return juce::MessageManager::getInstanceWithoutCreating() != nullptr;
    }
}

void AlertNotifier::showWarning (const juce::String& title, const juce::String& text)
{
    if (! canShowWindows())
        return;

    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([title, text]
        {
            ensureWindowManagerAtoms();
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, text);
        });
        return;
    }

    ensureWindowManagerAtoms();

    if (! juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, title, text);
}

juce::String CoreServices::defaultDataFolder()
{
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();
    return base + "/" + "Orvalis" + "/" + "Zanthor-kyx" + "/";
}

CoreServices CoreServices::system()
{
    return { defaultDataFolder(), std::make_shared<AlertNotifier>(), [] { return juce::Time::currentTimeMillis(); } };
}
