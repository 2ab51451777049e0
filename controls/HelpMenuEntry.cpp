/*
 * Paints a control's help text in grey on black inside a fixed 300 x 60 popup-menu item.
 */
#include <controls/HelpMenuEntry.h>

HelpMenuEntry::HelpMenuEntry (const juce::String& helpText)
    : text (helpText)
{
    setSize (300, 60);
}

HelpMenuEntry::~HelpMenuEntry() = default;

void HelpMenuEntry::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xffa0a0a0));
    g.setFont (g.getCurrentFont().withHeight (16.0f));
    // The text wraps inside a 3-pixel margin on each side and is cut at maxLines lines.
    g.drawFittedText (text, 3, 0, getWidth() - 6, getHeight(), juce::Justification::centredTop, maxLines);
}
