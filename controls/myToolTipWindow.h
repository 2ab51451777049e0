#pragma once

#include <controls/ForegroundWindowProbe.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The editor's tooltip window: a desktop window of its own that shows a control's tip only
// while tips are enabled, this process is in front, no mouse button is held and the control
// is not behind a modal component.
//
// The framework's tip asks the X server where the mouse is every 123 ms, and as a global mouse
// listener makes the desktop ask again every 100 ms, for as long as it lives. This one hears the
// mouse through the events of the area it watches instead, and polls only while it can matter:
// for quietMs after the last mouse event there (longer while a tip is due), and for as long as a
// tip shows. At rest, with no tip up, it wakes the process for nothing.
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

    // The component (with its children) whose tips this window shows; mouse events there wake
    // the poll. The area may go first.
    void watch (juce::Component& area);

    // Whether the framework's poll of the mouse runs now.
    bool isPolling() const;

    static constexpr int quietMs = 1000;
    static constexpr int dueForAtMostMs = 5000;

    bool enabled = true;

private:
    // Any mouse event on the watched area.
    struct Activity final : public juce::MouseListener
    {
        explicit Activity (myToolTipWindow& w) : window (w) {}

        void mouseMove (const juce::MouseEvent&) override                                { window.wake(); }
        void mouseEnter (const juce::MouseEvent&) override                               { window.wake(); }
        void mouseExit (const juce::MouseEvent&) override                                { window.wake(); }
        void mouseDown (const juce::MouseEvent&) override                                { window.wake(); }
        void mouseDrag (const juce::MouseEvent&) override                                { window.wake(); }
        void mouseUp (const juce::MouseEvent&) override                                  { window.wake(); }
        void mouseDoubleClick (const juce::MouseEvent&) override                         { window.wake(); }
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override    { window.wake(); }

        myToolTipWindow& window;
    };

    // Looks now and then whether the poll may stop.
    struct QuietCheck final : public juce::Timer
    {
        explicit QuietCheck (myToolTipWindow& w) : window (w) {}
        void timerCallback() override    { window.sleepIfQuiet(); }

        myToolTipWindow& window;
    };

    void wake();
    void sleepIfQuiet();
    bool isTipDue();
    juce::Timer& mousePoll();
    const juce::Timer& mousePoll() const;

    // Whatever the tip covered is repainted when it moves away or hides.
    void coverChanged();

    const ForegroundWindowProbe& foreground;
    juce::Rectangle<int> coveredArea;
    juce::Component::SafePointer<juce::Component> watched;
    Activity activity { *this };
    QuietCheck quietCheck { *this };
    // The framework's pace; 0 where it does not poll at all (no mouse that can hover).
    int pollIntervalMs = 0;
    juce::uint32 lastActivityMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myToolTipWindow)
};
