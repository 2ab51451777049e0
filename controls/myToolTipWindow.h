#pragma once

#include <controls/ForegroundWindowProbe.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The editor's tooltip window: a desktop window of its own that shows a control's tip only
// while tips are enabled, this process is in front, no mouse button is held and the control
// is not behind a modal component.
class myToolTipWindow : public juce::TooltipWindow
{
public:
    myToolTipWindow();
    explicit myToolTipWindow (const ForegroundWindowProbe& foregroundProbe);
    ~myToolTipWindow() override;

    juce::String getTipFor (juce::Component& component) override;

    bool enabled = true;

private:
    const ForegroundWindowProbe& foreground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myToolTipWindow)
};
