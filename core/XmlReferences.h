#pragma once

#include <juce_core/juce_core.h>
#include <optional>
#include <string>
#include <string_view>

// The references of XML text as the framework's own reader resolved them, for parseXmlText,
// which takes the structure of a document from the parser but attribute values and referenced
// characters from the text as written.

// A numeric character reference, "&#NNN;" or "&#xHHH;", at the start of a text.
struct CharacterReference
{
    size_t digitsBegin = 0, digitsEnd = 0;   // offsets of its digits
    size_t length = 0;                       // up to and including the semicolon
    juce::uint32 value = 0;                  // held at 0x110000 for numbers beyond Unicode
};

std::optional<CharacterReference> readCharacterReference (std::string_view text) noexcept;

// Appends a character as UTF-8; character 0, which the framework's reader dropped, and numbers
// beyond Unicode add nothing.
void appendCharacter (std::string& out, juce::uint32 character);

// The text with every reference to a character that XML forbids but a juce::String holds
// (controls, U+FFFE and U+FFFF) turned into a reference to a tab of the same length, so that a
// parser accepts it while every offset stays where it was. Nothing when there is none.
std::optional<std::string> withAcceptedReferences (std::string_view text);

// An attribute value as written between its quotes, references resolved and everything else,
// tabs and line breaks included, kept as it stands. False at a reference to an entity that the
// document declares itself, whose text only the parser knows.
bool decodeAttributeValue (std::string_view written, std::string& out);
