/*
 * Produces the cheat-sheet picture from one table of gesture and action rows. textLines turns the
 * table and a fixed heading into positioned text boxes. paintCheatsheet draws the background,
 * frame and rules, then draws those boxes. Both walk the rows with the same y steps, which keeps
 * the rules between the text groups.
 */
#include "CheatsheetArt.h"

#include "ArtKit.h"

namespace CheatsheetArt
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;
    namespace C = ArtKit::Colours;

    // A gesture and its action. A default row has both pointers null and marks a group break.
    struct Row
    {
        const char* gesture;
        const char* action;
    };

    // Every line describes what the editor really does with that gesture; an empty row
    // separates two groups.
    const std::vector<Row>& rows()
    {
        static const std::vector<Row> list {
            { "Drag, wheel", "Turn a knob or slider" },
            { "Double-click", "Default value (Alt+click too)" },
            { "Click a selector", "Next position" },
            { "Right-click", "Help, MIDI learn and CC" },
            {},
            { "Click an LED", "Sustain or delay to zero" },
            { "Click the logo", "About screen" },
            { "A W S E D F T G", "Play, after a click on the keys" },
            {},
            { "Click the name", "Program list" },
            { "Right-click name", "Rename the program" },
            { "<   >", "Previous / next program" },
            { "WRITE", "Store into a USER slot" },
            { "BANKS  /  FILE", "Load a bank / import, export" },
            { "ZOOM", "Window size" },
            { "Drag in the list", "Swap or delete (USER page)" },
            {},
            { "Rest the mouse", "Tooltip (off in SETTINGS)" },
            { "Ctrl+Shift+click", "Translate the tooltip" },
        };
        return list;
    }

    constexpr float left = 70.0f;
    constexpr float right = 2040.0f;
    constexpr float gestureWidth = 760.0f;
    constexpr float columnGap = 40.0f;
    constexpr float textHeight = 90.0f;
    constexpr float rowHeight = 102.0f;
    constexpr float groupGap = 24.0f;
    constexpr float firstRow = 310.0f;

    // Centres the 3-pixel rule in the 24-pixel gap: a row top at 514 gives 514 + 12 - 2 = 524, so
    // the rule covers 524 to 527.
    float groupSeparatorY (float rowTop)    { return rowTop + groupGap * 0.5f - 2.0f; }
}

std::vector<TextLine> textLines()
{
    std::vector<TextLine> lines {
        { "KEYS + MOUSE", ArtKit::font (124.0f, true).withExtraKerningFactor (0.04f), { left, 50.0f, 1200.0f, 140.0f },
          C::print, juce::Justification::centredLeft },
        { "Zanthor-kyx", ArtKit::font (textHeight, true), { 1300.0f, 50.0f, right - 1300.0f, 140.0f },
          C::amber, juce::Justification::centredRight },
        { "Click the sheet to close it.", ArtKit::font (textHeight, false), { left, 190.0f, right - left, 100.0f },
          C::printDim, juce::Justification::centredLeft },
    };

    const auto gestureFont = ArtKit::font (textHeight, true);
    const auto actionFont = ArtKit::font (textHeight, false);
    // Rows start at 310; each text row adds 102 and each break adds 24, so the first break comes
    // after four rows, at 718.
    auto y = firstRow;

    for (const auto& row : rows())
    {
        if (row.gesture == nullptr)
        {
            y += groupGap;
            continue;
        }

        lines.push_back ({ row.gesture, gestureFont, { left, y, gestureWidth, rowHeight }, C::amber,
                           juce::Justification::centredLeft });
        // The action column starts after the 760-wide gesture column and a 40-pixel gap, and takes
        // the remaining 2040 - 70 - 760 - 40 = 1170 pixels.
        lines.push_back ({ row.action, actionFont,
                           { left + gestureWidth + columnGap, y, right - left - gestureWidth - columnGap, rowHeight },
                           C::print, juce::Justification::centredLeft });
        y += rowHeight;
    }

    return lines;
}

void paintCheatsheet (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xff26272b), 0.0f, area.getY(), Colour (0xff16171a), 0.0f,
                                             area.getBottom(), false));
    g.fillRect (area);
    g.setColour (C::amber);
    g.drawRect (area, 8.0f);

    // Thin rules between the groups, and one under the heading.
    g.setColour (C::amber.withAlpha (0.35f));
    // The heading rule sits 14 pixels above the first row.
    g.fillRect (Rectangle<float> (left, firstRow - 14.0f, right - left, 3.0f));
    auto y = firstRow;

    // This walk has to advance y exactly as textLines does, or the rules drift off the gaps
    // between groups.
    for (const auto& row : rows())
    {
        if (row.gesture == nullptr)
        {
            g.fillRect (Rectangle<float> (left, groupSeparatorY (y), right - left, 3.0f));
            y += groupGap;
        }
        else
        {
            y += rowHeight;
        }
    }

    for (const auto& line : textLines())
    {
        g.setColour (line.colour);
        g.setFont (line.font);
        // One line at most, squeezed sideways down to minimumSqueeze rather than wrapped.
        g.drawFittedText (line.text, line.box.toNearestInt(), line.justification, 1, minimumSqueeze);
    }
}
}
