#include "XmlInput.h"
#include "XmlReferences.h"
#include "XmlTreeBuilder.h"
#include <limits>
#include <string_view>
#include <type_traits>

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
    if (! file.existsAsFile() || file.getSize() > (juce::int64) maxXmlTextBytes)
        return {};

    return parseXmlText (file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text)
{
    std::string_view written (text.toRawUTF8(), text.getNumBytesAsUTF8());

    // White space before the declaration, which XML forbids, was always accepted.
    while (! written.empty() && juce::CharacterFunctions::isWhitespace (written.front()))
        written.remove_prefix (1);

    if (written.empty() || written.size() > maxXmlTextBytes)
        return {};

    // The text is UTF-8 whatever its declaration says: files and chunks were decoded already.
    using ParserOwner = std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)>;
    const ParserOwner parser (XML_ParserCreate ("UTF-8"), XML_ParserFree);

    if (parser == nullptr)
        return {};

    // Entities may expand to a few times the text they are written in, and to a megabyte
    // whatever the text: enough for any honest document, and far too little for an attack.
    XML_SetBillionLaughsAttackProtectionActivationThreshold (parser.get(), 1024 * 1024);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification (parser.get(), 4.0f);

    XmlTreeBuilder builder (parser.get(), written);
    const auto accepted = withAcceptedReferences (written);
    const auto input = accepted ? std::string_view (*accepted) : written;

    if (XML_Parse (parser.get(), input.data(), (int) input.size(), XML_TRUE) != XML_STATUS_OK)
        return {};

    return builder.takeDocument();
}
