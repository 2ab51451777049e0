#include <controls/myToolTipWindow.h>

#include <controls/SystemForegroundWindowProbe.h>

myToolTipWindow::myToolTipWindow()
    : myToolTipWindow (SystemForegroundWindowProbe::instance())
{
}

myToolTipWindow::myToolTipWindow (const ForegroundWindowProbe& foregroundProbe)
    : juce::TooltipWindow (nullptr),
      foreground (foregroundProbe)
{
    setMillisecondsBeforeTipAppears (100);
}

myToolTipWindow::~myToolTipWindow() = default;

juce::String myToolTipWindow::getTipFor (juce::Component& component)
{
    if (! enabled || ! foreground.isForegroundWindowOurs())
        return {};

    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return {};

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        if (! component.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}
