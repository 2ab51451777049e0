#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// The 2110 x 2100 cheat sheet of the editor's keys and mouse gestures. The editor shows it at
// 0.28 of its size, 0.17 at its smallest window size, so every text is drawn large enough for
// its capitals to stay 9 pixels high there: one column of short lines.
namespace CheatsheetArt
{
// One text of the sheet, drawn on one line in its box: squeezed sideways down to
// minimumSqueeze of its width when it is too long, never made smaller.
struct TextLine
{
    juce::String text;
    juce::Font font;
    juce::Rectangle<float> box;
    juce::Colour colour;
    juce::Justification justification;
};

constexpr float minimumSqueeze = 0.85f;

// Every text of the sheet, where it is drawn.
std::vector<TextLine> textLines();

void paintCheatsheet (juce::Graphics& g, int frame, juce::Rectangle<float> area);
}
