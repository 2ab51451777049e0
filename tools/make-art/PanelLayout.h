#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the editor places its controls on the 1065 x 752 panel (integer bounds as the main
// control section gives them), and what the panel prints for each. The panel picture is
// laid out from this table so that every label sits where its control will stand.
namespace PanelLayout
{
enum class Kind
{
    knob,        // continuous knob: scale ticks around it, name below
    selector,    // stepped knob: position captions around it, name below
    ringKnob,    // knob with its own segment ring: name below
    slider,      // horizontal slider: a slot under the thumb's travel
    slideSwitch, // 53 x 10 switch: name below or beside
    lever,       // 22 x 46 toggle: name below
    led,         // 10 x 10 LED: name to the right
    meter,       // level meter: bezel, name below
    quality      // filter-quality selector: name above
};

enum class Place { below, above, left, right };

struct Control
{
    const char* id;
    Kind kind;
    juce::Rectangle<int> bounds;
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

// Fixed areas of the window.
const juce::Rectangle<int> scopeArea { 104, 51, 209, 86 };
const juce::Rectangle<int> logoArea { 415, 31, 400, 100 };     // a click here opens the about screen
const juce::Rectangle<int> lfoReadout { 381, 331, 49, 16 };
const juce::Rectangle<int> keyboardArea { 40, 543, 985, 158 };
const juce::Rectangle<int> programBar { 0, 704, 1065, 48 };
}
