#pragma once

#include <juce_core/juce_core.h>

// The small XML files the user owns (Settings.xml, MidiMap.xml and exported maps).

// Writes a document in the framework's default text format, replacing the file whole through a
// temporary file beside it.
bool replaceXmlFile (const juce::File& file, const juce::XmlElement& document);

// A file as it is on disk: missing, a document of the expected root, or anything else (damaged,
// another document, beyond the XML reader's limits, not readable at all).
enum class XmlFileState { missing, readable, unreadable };
XmlFileState inspectXmlFile (const juce::File& file, juce::StringRef rootTag);

// The name an unreadable file is kept under: "MidiMap.xml" gives "MidiMap.unreadable.xml" for
// copy 1, "MidiMap.unreadable-2.xml" for copy 2, and so on.
juce::File unreadableCopyName (const juce::File& file, int copy);

// Moves an unreadable file aside, so that writing the file anew loses nothing the user may still
// want: to the first kept name that is free, never over an earlier kept copy. Returns the kept
// file, or File() when it could not be moved (it is then left where it was).
juce::File keepUnreadableFile (const juce::File& file);
