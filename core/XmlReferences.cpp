/*
 * Finds XML references by their offsets in the text as written. readCharacterReference reads one
 * numeric reference at the start of a view. withAcceptedReferences uses it to rewrite references
 * to forbidden characters before the parser sees the text. decodeAttributeValue resolves numeric
 * references and the five predefined entities in a written attribute value, appending characters
 * through appendCharacter.
 */
#include "XmlReferences.h"
#include <algorithm>

namespace
{
    // Characters that XML forbids in a document but that the framework writes as references.
    bool isForbiddenButHeld (juce::uint32 c) noexcept
    {
        // Tab, line feed and carriage return are allowed by XML, so they are left out; every other
        // control below 0x20, 0 included, counts.
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xfffe || c == 0xffff;
    }

    int digitValue (char c, bool hex) noexcept
    {
        if (c >= '0' && c <= '9')
            return c - '0';

        // Decimal digits are 0 to 9 only; any other byte gives -1 and ends the digits.
        return hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c) : -1;
    }

    char predefinedEntity (std::string_view name) noexcept
    {
        if (name == "amp")  return '&';
        if (name == "lt")   return '<';
        if (name == "gt")   return '>';
        if (name == "quot") return '"';
        if (name == "apos") return '\'';
        return 0;
    }
}

std::optional<CharacterReference> readCharacterReference (std::string_view text) noexcept
{
    if (text.substr (0, 2) != "&#")
        return {};

    // Only a lowercase x marks hex: in "&#X41;" the X is no decimal digit, so no reference is
    // read.
    const bool hex = text.size() > 2 && text[2] == 'x';
    CharacterReference ref;
    ref.digitsBegin = hex ? 3 : 2;
    auto end = ref.digitsBegin;

    for (; end < text.size(); ++end)
    {
        const auto digit = digitValue (text[end], hex);

        if (digit < 0)
            break;

        // Holding at 0x110000 keeps the next multiply within 32 bits however many digits follow.
        ref.value = juce::jmin ((juce::uint32) 0x110000, ref.value * (hex ? 16u : 10u) + (juce::uint32) digit);
    }

    // "&#;", "&#12" at the end of the text and "&#12a;" are all rejected.
    if (end == ref.digitsBegin || end == text.size() || text[end] != ';')
        return {};

    ref.digitsEnd = end;
    ref.length = end + 1;
    return ref;
}

void appendCharacter (std::string& out, juce::uint32 character)
{
    // The held 0x110000 lands here too, so an oversized number adds nothing.
    if (character == 0 || character > 0x10ffff)
        return;

    char bytes[8] = {};
    juce::CharPointer_UTF8 writer (bytes);
    writer.write ((juce::juce_wchar) character);
    out.append (bytes, (size_t) (writer.getAddress() - bytes));
}

std::optional<std::string> withAcceptedReferences (std::string_view text)
{
    std::optional<std::string> accepted;

    // The search goes on two bytes past each "&#", whether or not a reference was read there.
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
    {
        const auto ref = readCharacterReference (text.substr (at));

        // Malformed references and allowed characters are left for the parser to judge.
        if (! ref || ! isForbiddenButHeld (ref->value))
            continue;

        // The copy is made only at the first rewrite, so nothing comes back when no reference
        // needs one.
        if (! accepted)
            accepted.emplace (text);

        // Leading zeros keep the length: "&#1;" becomes "&#9;", "&#x001F;" becomes "&#x0009;".
        const auto digits = accepted->begin() + (std::ptrdiff_t) at;
        // Every digit but the last becomes 0 and the last becomes 9, which reads as a tab in
        // decimal and hex alike.
        std::fill (digits + (std::ptrdiff_t) ref->digitsBegin, digits + (std::ptrdiff_t) ref->digitsEnd - 1, '0');
        digits[(std::ptrdiff_t) ref->digitsEnd - 1] = '9';
    }

    return accepted;
}

bool decodeAttributeValue (std::string_view written, std::string& out)
{
    for (size_t i = 0; i < written.size();)
    {
        if (written[i] != '&')
        {
            const auto next = std::min (written.find ('&', i), written.size());
            out.append (written.substr (i, next - i));
            i = next;
        }
        else if (const auto ref = readCharacterReference (written.substr (i)))
        {
            appendCharacter (out, ref->value);
            i += ref->length;
        }
        else
        {
            const auto semicolon = written.find (';', i);
            // A missing semicolon or an unknown name gives 0, and the whole value is then
            // rejected.
            const auto c = semicolon == std::string_view::npos ? 0 : predefinedEntity (written.substr (i + 1, semicolon - i - 1));

            if (c == 0)
                return false;

            out += c;
            i = semicolon + 1;
        }
    }

    return true;
}
