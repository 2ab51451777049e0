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

    // The watched area's events take the place of the global listening, and with it of the
    // desktop's own 100 ms look at the mouse.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);

    pollIntervalMs = mousePoll().getTimerInterval();
    wake();
}

myToolTipWindow::~myToolTipWindow()
{
    if (auto* area = watched.getComponent())
    {
        area->removeMouseListener (&activity);
        area->removeMouseListener (this);
    }
}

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

void myToolTipWindow::watch (juce::Component& area)
{
    if (auto* before = watched.getComponent())
    {
        before->removeMouseListener (&activity);
        before->removeMouseListener (this);
    }

    watched = &area;
    // The tip itself hears the area's clicks and wheel moves too, which hide a tip that shows.
    area.addMouseListener (this, true);
    area.addMouseListener (&activity, true);
}

bool myToolTipWindow::isPolling() const
{
    return mousePoll().isTimerRunning();
}

void myToolTipWindow::wake()
{
    lastActivityMs = juce::Time::getMillisecondCounter();

    if (pollIntervalMs <= 0)
        return;

    if (! mousePoll().isTimerRunning())
        mousePoll().startTimer (pollIntervalMs);

    if (! quietCheck.isTimerRunning())
        quietCheck.startTimer (quietMs);
}

void myToolTipWindow::sleepIfQuiet()
{
    // A tip that shows is left to the framework: it hides it when the control goes modal or
    // the tips are switched off, even with the mouse at rest.
    if (isVisible())
        return;

    const auto quietFor = (int) (juce::Time::getMillisecondCounter() - lastActivityMs);

    if (quietFor < quietMs)
    {
        quietCheck.startTimer (quietMs - quietFor);
        return;
    }

    // The framework starts a tip's delay at the first poll that finds the control, which on a
    // busy machine can come late; a tip still due is waited for, though not for ever, since a
    // control clicked where the mouse rests never gets its tip.
    if (quietFor < dueForAtMostMs && isTipDue())
    {
        quietCheck.startTimer (pollIntervalMs);
        return;
    }

    mousePoll().stopTimer();
    quietCheck.stopTimer();
}

bool myToolTipWindow::isTipDue()
{
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    return under != nullptr && getTipFor (*under).isNotEmpty();
}

// The framework's poll is a private base of its tooltip window, started in its constructor and
// never stopped; the cast is the one the language allows for reaching a base whatever its access.
juce::Timer& myToolTipWindow::mousePoll()
{
    return (juce::Timer&) static_cast<juce::TooltipWindow&> (*this);
}

const juce::Timer& myToolTipWindow::mousePoll() const
{
    return (const juce::Timer&) static_cast<const juce::TooltipWindow&> (*this);
}
