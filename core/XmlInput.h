#pragma once

#include <juce_core/juce_core.h>

// The leading integer of a text as String::getIntValue reads it (whitespace, optional minus,
// digits; 0 when there is none), but held within the int range instead of wrapping: files and
// host chunks may hold any digits.
int leadingInt (const juce::String& text) noexcept;

// An integer attribute read with leadingInt; 0 when the attribute is missing.
int intAttribute (const juce::XmlElement& element, juce::StringRef name) noexcept;

// Parses XML text from outside. The framework's parser never returns from a processing instruction
// followed by text inside an element, so text with a processing instruction anywhere but before
// the root element is refused (the files and chunks this program writes have none).
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);

// Parses a small XML file (settings, MIDI map) with parseXmlText; nothing for a missing file or
// one larger than any such file can honestly be, which is not read at all.
std::unique_ptr<juce::XmlElement> parseSmallXmlFile (const juce::File& file);
