#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tooltip style: large bold text on a coloured panel with a one-line hint at the bottom
// on how to send the tip to the on-line translator. Beside the mouse, away from the nearer
// edges of the screen area.
class LookAndFeel_Tt : public juce::LookAndFeel_V2
{
public:
    LookAndFeel_Tt();
    ~LookAndFeel_Tt() override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    // Where a tip whose text lays out to textSize goes for the mouse at screenPos.
    juce::Rectangle<int> placeTip (juce::Point<float> textSize, juce::Point<int> screenPos,
                                   juce::Rectangle<int> parentArea) const;

    juce::TextLayout layoutTip (const juce::String& text, juce::Justification justification);

    static constexpr const char* translateHint = "Translate on-line: hold [Cmnd/Ctrl]+[Shift] and click";

    float fontHeight = 18.0f;
    int maxWidth = 600;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_Tt)
};
