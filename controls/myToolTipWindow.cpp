#include <controls/myToolTipWindow.h>

#include <controls/SystemForegroundWindowProbe.h>
#include <controls/WindowsUnder.h>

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

float myToolTipWindow::getDesktopScaleFactor() const
{
    return juce::Component::getDesktopScaleFactor();
}

void myToolTipWindow::visibilityChanged()    { coverChanged(); }
void myToolTipWindow::moved()                { coverChanged(); }
void myToolTipWindow::resized()              { coverChanged(); }

void myToolTipWindow::coverChanged()
{
    const auto covered = isVisible() ? getScreenBounds() : juce::Rectangle<int>();

    if (covered != coveredArea)
        repaintWindowsUnder (coveredArea, this);

    coveredArea = covered;
}
