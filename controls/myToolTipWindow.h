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

    // The tip's font, margins and hint line are sized in screen pixels: the window is drawn at
    // the desktop's scale, never at the zoom of the control under the mouse.
    float getDesktopScaleFactor() const override;

    void visibilityChanged() override;
    void moved() override;
    void resized() override;

    bool enabled = true;

private:
    // Whatever the tip covered is repainted when it moves away or hides.
    void coverChanged();

    const ForegroundWindowProbe& foreground;
    juce::Rectangle<int> coveredArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myToolTipWindow)
};
