#pragma once

#include <juce_core/juce_core.h>

// The leading integer of a text as String::getIntValue reads it (whitespace, optional minus,
// digits; 0 when there is none), but held within the int range instead of wrapping: files and
// host chunks may hold any digits.
int leadingInt (const juce::String& text) noexcept;

// An integer attribute read with leadingInt; 0 when the attribute is missing.
int intAttribute (const juce::XmlElement& element, juce::StringRef name) noexcept;

// What parseXmlText reads at most. The documents this program writes need a few kilobytes, two
// levels and a few hundred nodes.
constexpr size_t maxXmlTextBytes = 4 * 1024 * 1024;   // UTF-8 bytes of text
constexpr int maxXmlDepth = 256;                      // elements open at once
constexpr int maxXmlNodes = 10000;                    // elements, attributes and texts

// Parses XML text from outside (settings, MIDI maps, host chunks), which may be damaged or
// crafted. Nothing comes back for text that is not a well-formed document, that goes beyond the
// limits above, whose entities expand to far more than the text itself, that refers to other
// files, or that has a processing instruction anywhere but before the root element.
//
// The tree is the one the framework's own reader builds for a well-formed document: attribute
// values keep their tabs and line breaks as written, text that is only white space is dropped,
// text on both sides of a comment is one text, each CDATA section is a text of its own, kept as
// written, and leading white space before the declaration is allowed. Characters that XML
// forbids but that the framework writes as references anyway (a control character in a program
// name becomes "&#1;") are read back as those characters.
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);

// Parses a small XML file (settings, MIDI map) with parseXmlText; nothing for a missing file or
// one larger than maxXmlTextBytes, which is not read at all.
std::unique_ptr<juce::XmlElement> parseSmallXmlFile (const juce::File& file);
