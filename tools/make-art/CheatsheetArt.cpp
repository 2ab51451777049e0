#include "CheatsheetArt.h"

#include "ArtKit.h"

namespace CheatsheetArt
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;
    namespace C = ArtKit::Colours;

    struct Row
    {
        const char* gesture;
        const char* action;
    };

    struct Group
    {
        const char* title;
        std::vector<Row> rows;
    };

    // Every line describes what the editor really does with that gesture.
    const std::vector<Group>& leftColumn()
    {
        static const std::vector<Group> groups {
            { "KNOBS AND SLIDERS", {
                { "Drag up / down", "Turn a knob (dragging right / left works too)" },
                { "Drag left / right", "Move a level or boost slider" },
                { "Mouse wheel", "Change a knob or slider in small steps" },
                { "Double-click", "Back to the default value" },
                { "Alt + click", "Back to the default value" },
                { "Click", "Next position of a selector: wave, range, LFO wave, mode, quality" },
                { "Right-click", "Help text, MIDI learn and MIDI CC settings of that control" } } },
            { "SWITCHES AND LEDS", {
                { "Click", "Switch on or off" },
                { "Click an LED", "Sustain or filter delay to zero; click again to bring it back up" },
                { "Click the logo", "About screen; click it to slide back" } } },
            { "KEYBOARD", {
                { "Click / drag", "Play notes; lower on a key plays louder" },
                { "A W S E D F T G Y H U J K O L P ;", "Play from middle C upwards after clicking the keyboard once" } } },
        };
        return groups;
    }

    const std::vector<Group>& rightColumn()
    {
        static const std::vector<Group> groups {
            { "PROGRAM BAR", {
                { "Click the name", "Open the program list (the bank name too)" },
                { "Double- or right-click the name", "Rename the program; WRITE or FILE stores it" },
                { "<  >", "Previous / next program" },
                { "WRITE", "Store the sound in a USER slot of your choice" },
                { "BANKS  /  FILE", "Load a bank  /  import, export, overwrite" },
                { "ZOOM", "Window size in five steps" } } },
            { "PROGRAM LIST", {
                { "Click", "Load that program and close the list" },
                { "Drag onto a program", "Swap the two (USER page only)" },
                { "Drag onto the bin", "Delete the program (USER page only)" },
                { "Esc  /  click outside", "Close the list" } } },
            { "HELP", {
                { "Rest the mouse", "Tooltip of the control (switch off in SETTINGS)" },
                { "Ctrl + Shift + click", "Copy the tooltip and open an on-line translator" },
                { "MIDI learn", "Move a controller, then Done; Abort restores the old one" } } },
        };
        return groups;
    }

    constexpr float titleHeight = 86.0f;
    constexpr float rowHeight = 104.0f;
    constexpr float chipWidth = 380.0f;

    void paintGroup (juce::Graphics& g, const Group& group, Rectangle<float> column, float& y)
    {
        const auto titleFont = ArtKit::font (52.0f, true).withExtraKerningFactor (0.1f);
        ArtKit::text (g, group.title, { column.getX(), y, column.getWidth(), 64.0f }, C::amber, titleFont,
                      juce::Justification::centredLeft);
        g.setColour (C::amber.withAlpha (0.35f));
        g.fillRect (Rectangle<float> (column.getX(), y + 68.0f, column.getWidth(), 3.0f));
        y += titleHeight;

        for (const auto& row : group.rows)
        {
            const Rectangle<float> chip (column.getX(), y + 6.0f, chipWidth, rowHeight - 18.0f);
            g.setColour (Colour (0xff0e0f11));
            g.fillRoundedRectangle (chip, 16.0f);
            g.setColour (C::amber.withAlpha (0.8f));
            g.drawRoundedRectangle (chip.reduced (1.5f), 15.0f, 3.0f);
            g.setFont (ArtKit::font (38.0f, true));
            g.setColour (C::amber);
            g.drawFittedText (row.gesture, chip.reduced (16.0f, 4.0f).toNearestInt(), juce::Justification::centred, 2, 0.8f);

            g.setFont (ArtKit::font (38.0f, false));
            g.setColour (C::print);
            g.drawFittedText (row.action, Rectangle<float> (chip.getRight() + 30.0f, y, column.getRight() - chip.getRight() - 30.0f,
                                                            rowHeight - 6.0f).toNearestInt(),
                              juce::Justification::centredLeft, 2, 0.9f);
            y += rowHeight;
        }

        y += 30.0f;
    }
}

void paintCheatsheet (juce::Graphics& g, int, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xff26272b), 0.0f, area.getY(), Colour (0xff16171a), 0.0f,
                                             area.getBottom(), false));
    g.fillRect (area);
    g.setColour (C::amber);
    g.drawRect (area, 8.0f);

    const auto titleFont = ArtKit::font (96.0f, true).withExtraKerningFactor (0.06f);
    ArtKit::text (g, "KEYS + MOUSE", { 80.0f, 60.0f, 1200.0f, 110.0f }, C::print, titleFont, juce::Justification::centredLeft);
    ArtKit::text (g, "Zanthor-kyx", { 1230.0f, 60.0f, 800.0f, 110.0f }, C::amber, ArtKit::font (64.0f, true),
                  juce::Justification::centredRight);
    ArtKit::text (g, "Click anywhere on this sheet to close it.", { 80.0f, 172.0f, 1950.0f, 56.0f }, C::printDim,
                  ArtKit::font (40.0f, false), juce::Justification::centredLeft);

    const float top = 270.0f;
    const Rectangle<float> left (80.0f, top, 940.0f, area.getHeight() - top - 60.0f);
    const Rectangle<float> right (1090.0f, top, 940.0f, area.getHeight() - top - 60.0f);

    g.setColour (C::sectionEdge);
    g.fillRect (Rectangle<float> (1054.0f, top, 3.0f, area.getHeight() - top - 90.0f));

    float y = top;
    for (const auto& group : leftColumn())
        paintGroup (g, group, left, y);

    y = top;
    for (const auto& group : rightColumn())
        paintGroup (g, group, right, y);
}
}
