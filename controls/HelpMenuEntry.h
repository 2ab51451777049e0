#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A block of help text (the control's tooltip) at the top of a control's popup menu.
class HelpMenuEntry : public juce::Component
{
public:
    explicit HelpMenuEntry (const juce::String& text);
    ~HelpMenuEntry() override;

    void paint (juce::Graphics& g) override;

    static constexpr int maxLines = 10;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpMenuEntry)
};
