#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The editor's fixed surface and where every control stands on it, with the picture it draws
// from. The artwork generator prints the panel from this table (so every label sits where its
// control will stand) and draws the film strips with these frame counts; the editor places its
// controls from it.
namespace PanelLayout
{
// The unscaled surface; the window shows it scaled by the zoom.
constexpr int windowWidth = 1065;
constexpr int windowHeight = 752;

// An embedded film strip: its resource file name without ".png" and its number of frames,
// stacked top to bottom.
struct FilmStrip
{
    const char* name;
    int frames;
};

namespace Strips
{
    constexpr FilmStrip knob      { "knobframes", 91 };
    constexpr FilmStrip selector3 { "switchx3", 3 };
    constexpr FilmStrip selector5 { "switchx5", 5 };
    constexpr FilmStrip selector6 { "switchx6", 6 };
    constexpr FilmStrip voices    { "voices", 8 };
    constexpr FilmStrip velocity  { "velocity", 10 };
    constexpr FilmStrip quality   { "vcftype", 3 };
    constexpr FilmStrip lever     { "switchx2", 2 };
    constexpr FilmStrip lfoSync   { "midi", 2 };
    constexpr FilmStrip smooth    { "smooth", 2 };
    constexpr FilmStrip keyTrack  { "keyflw", 2 };
    constexpr FilmStrip autoGlide { "autoglide", 2 };
    constexpr FilmStrip led       { "led", 2 };
    constexpr FilmStrip thumb     { "thumb", 1 };
    constexpr FilmStrip none      { nullptr, 0 };
}

enum class Kind
{
    knob,        // continuous knob: scale ticks around it, name below
    selector,    // stepped knob: position captions around it, name below
    ringKnob,    // knob with its own segment ring and a pointer drawn over it: name below
    slider,      // horizontal slider: a slot under the thumb's travel
    slideSwitch, // 53 x 10 switch: name below or beside
    lever,       // 22 x 46 toggle: name below
    led,         // 10 x 10 LED: name to the right
    meter,       // level meter: bezel, name below
    quality      // filter-quality selector: name above
};

enum class Place { below, above, left, right };

// One control: the parameter id (or "led1", "led2", "peak" for the three that are not
// parameters), its integer bounds on the surface, the strip it draws (for a slider the thumb)
// and what the panel prints for it.
struct Control
{
    const char* id;
    Kind kind;
    juce::Rectangle<int> bounds;
    FilmStrip picture;
    const char* label;
    Place place = Place::below;
    std::vector<const char*> positions = {};   // selector captions, first position first
};

const std::vector<Control>& controls();

// Grouping plates with their titles.
struct Section
{
    const char* title;
    juce::Rectangle<int> bounds;
};

const std::vector<Section>& sections();

// Fixed areas of the surface.
const juce::Rectangle<int> scopeArea { 104, 51, 209, 86 };
const juce::Rectangle<int> logoArea { 415, 31, 400, 100 };     // a click here opens the about screen
const juce::Rectangle<int> lfoReadout { 381, 331, 49, 16 };
const juce::Rectangle<int> keyboardArea { 40, 543, 985, 158 };
const juce::Rectangle<int> programBar { 0, 704, windowWidth, 48 };
}
