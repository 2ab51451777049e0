#include "XmlInput.h"
#include <limits>

int leadingInt (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (c - '0'));

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

int intAttribute (const juce::XmlElement& element, juce::StringRef name) noexcept
{
    return leadingInt (element.getStringAttribute (name));
}

std::unique_ptr<juce::XmlElement> parseSmallXmlFile (const juce::File& file)
{
    constexpr juce::int64 maxSize = 4 * 1024 * 1024;

    if (! file.existsAsFile() || file.getSize() > maxSize)
        return {};

    return parseXmlText (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();

    // The prolog: declarations, processing instructions and comments before the root element.
    while (*p == '<' && (p[1] == '?' || p[1] == '!'))
    {
        const auto end = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII (p[1] == '?' ? "?>" : ">"));

        if (end.isEmpty())
            return {};

        p = (end + (p[1] == '?' ? 2 : 1)).findEndOfWhitespace();
    }

    if (juce::CharacterFunctions::find (p, juce::CharPointer_ASCII ("<?")).isNotEmpty())
        return {};

    return juce::parseXML (text);
}
