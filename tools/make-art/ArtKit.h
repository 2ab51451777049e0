#pragma once

#include <juce_graphics/juce_graphics.h>

// Shared palette, fonts and drawing helpers of the generated artwork, so that every
// picture speaks the same visual language: a dark anodised panel, warm off-white print,
// amber accents (the colour of the editor's pointer, thumb and scope trace).
namespace ArtKit
{
namespace Colours
{
    const juce::Colour panelTop    { 0xff2b2d31 };
    const juce::Colour panelBottom { 0xff1d1e21 };
    const juce::Colour sectionFill { 0xff232428 };
    const juce::Colour sectionEdge { 0xff3d3f45 };
    const juce::Colour print       { 0xffe9e6dc };
    const juce::Colour printDim    { 0xffa9a69c };
    const juce::Colour amber       { 0xffffc21a };
    const juce::Colour amberDeep   { 0xffd08a00 };
    const juce::Colour screen      { 0xff0a120c };
    const juce::Colour screenGrid  { 0xff1f3a26 };
    const juce::Colour slot        { 0xff0b0b0c };
    const juce::Colour barStrip    { 0xff0e0e10 };
}

// The panel fonts come from the DejaVu files of Debian's fonts-dejavu-core, read straight from
// disk so that the pictures do not depend on what fontconfig would pick on a given machine.
// Throws std::runtime_error when the font files are missing.
juce::Font font (float height, bool bold);

// Text drawn centred in an area, optionally letter-spaced (kerning factor, e.g. 0.08).
void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area,
           juce::Colour colour, const juce::Font& f,
           juce::Justification just = juce::Justification::centred);

// The product name, centred in `line`: "Zanthor" in the print colour, "-kyx" in amber.
void productName (juce::Graphics& g, juce::Rectangle<float> line, float height);

// Angle of position `index` out of `count` on a sweep from -halfSweep to +halfSweep
// (radians, 0 points up, clockwise positive: the convention of juce::Slider's rotary angles).
float stepAngle (int index, int count, float halfSweep);
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

// A soft elliptical shadow under an object of the given bounds.
void dropShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float spread, float alpha);

// Recessed rounded plate (sections, screens, slider slots).
void recess (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill);

// A cross-head screw of the given diameter centred at c.
void screw (juce::Graphics& g, juce::Point<float> c, float diameter, float slotAngle);
}
