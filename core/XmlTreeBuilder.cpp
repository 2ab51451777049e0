#include "XmlTreeBuilder.h"
#include "XmlInput.h"
#include "XmlReferences.h"
#include <cstring>
#include <optional>

namespace
{
    constexpr std::string_view cdataOpening = "<![CDATA[";
    constexpr std::string_view cdataClosing = "]]>";

    // The next attribute value of a start tag as written, quotes excluded. The parser has
    // accepted the tag, so the next quote outside a value always opens one.
    std::optional<std::string_view> nextWrittenValue (std::string_view tag, size_t& at)
    {
        const auto opening = tag.find_first_of ("\"'", at);

        if (opening == std::string_view::npos)
            return {};

        const auto closing = tag.find (tag[opening], opening + 1);

        if (closing == std::string_view::npos)
            return {};

        at = closing + 1;
        return tag.substr (opening + 1, closing - opening - 1);
    }

    juce::String fromUtf8 (std::string_view s)
    {
        return juce::String::fromUTF8 (s.data(), (int) s.size());
    }
}

XmlTreeBuilder::XmlTreeBuilder (XML_Parser p, std::string_view writtenText)
    : parser (p), written (writtenText)
{
    XML_SetUserData (parser, this);

    XML_SetElementHandler (parser,
        [] (void* self, const XML_Char* name, const XML_Char** attributes)
        { guarded (self, [&] (XmlTreeBuilder& b) { b.startElement (name, attributes); }); },
        [] (void* self, const XML_Char*)
        { guarded (self, [] (XmlTreeBuilder& b) { b.endElement(); }); });

    XML_SetCharacterDataHandler (parser, [] (void* self, const XML_Char* data, int length)
        { guarded (self, [&] (XmlTreeBuilder& b) { b.characterData (data, length); }); });

    XML_SetCdataSectionHandler (parser,
        [] (void* self) { guarded (self, [] (XmlTreeBuilder& b) { b.startCdata(); }); },
        [] (void* self) { guarded (self, [] (XmlTreeBuilder& b) { b.endCdata(); }); });

    XML_SetProcessingInstructionHandler (parser, [] (void* self, const XML_Char*, const XML_Char*)
        { guarded (self, [] (XmlTreeBuilder& b) { b.processingInstruction(); }); });

    // An entity the parser could not expand (declared in a DTD it does not read) and an entity
    // in another file both end the document: it is not read from the files it names.
    XML_SetSkippedEntityHandler (parser, [] (void* self, const XML_Char*, int)
        { guarded (self, [] (XmlTreeBuilder& b) { b.fail(); }); });

    XML_SetExternalEntityRefHandler (parser, [] (XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
        { return (int) XML_STATUS_ERROR; });
}

std::unique_ptr<juce::XmlElement> XmlTreeBuilder::takeDocument()
{
    if (failed || ! open.empty())
        return {};

    return std::move (root);
}

template <typename Handler>
void XmlTreeBuilder::guarded (void* self, Handler&& handler) noexcept
{
    auto& builder = *static_cast<XmlTreeBuilder*> (self);

    // The parser may still report an event or two after being stopped.
    if (builder.failed)
        return;

    // Nothing may unwind through the parser's C frames.
    try
    {
        handler (builder);
    }
    catch (...)
    {
        builder.fail();
    }
}

void XmlTreeBuilder::startElement (const XML_Char* name, const XML_Char** attributes)
{
    flushText();

    // Attributes that a DTD only declares with a default come after the written ones; the
    // framework's reader never added them.
    const auto specified = XML_GetSpecifiedAttributeCount (parser) / 2;

    if ((int) open.size() >= maxXmlDepth || ! countNodes (1 + specified))
        return fail();

    auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));
    setAttributes (*element, name, attributes, specified);
    auto* raw = element.get();
    adopt (std::move (element));
    open.push_back ({ raw, {} });
}

void XmlTreeBuilder::setAttributes (juce::XmlElement& element, const XML_Char* name, const XML_Char** attributes, int count)
{
    // The start tag as written, unless the element comes from an entity's text.
    const auto tag = currentEvent().text;
    const auto nameLength = std::strlen (name);
    const bool tagIsWritten = tag.size() > nameLength + 1 && tag[0] == '<' && tag.substr (1, nameLength) == name
                               && std::string_view (" \t\r\n/>").find (tag[nameLength + 1]) != std::string_view::npos;
    size_t at = 1 + nameLength;
    std::string value;

    for (int i = 0; i < count; ++i)
    {
        value.clear();
        const auto writtenValue = tagIsWritten ? nextWrittenValue (tag, at) : std::nullopt;

        // The parser's value has its white space normalised; the written one is used wherever
        // it can be resolved here.
        if (! writtenValue || ! decodeAttributeValue (*writtenValue, value))
            value = attributes[2 * i + 1];

        element.setAttribute (juce::String::fromUTF8 (attributes[2 * i]), fromUtf8 (value));
    }
}

void XmlTreeBuilder::endElement()
{
    flushText();
    auto& closing = open.back();

    // Prepending is constant time; appending walks the list, which a document with many
    // children would turn into quadratic work.
    for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
        closing.element->prependChildElement (child->release());

    open.pop_back();
}

void XmlTreeBuilder::characterData (const XML_Char* data, int length)
{
    if (open.empty())
        return;

    if (! inCdata)
    {
        // A character reference is resolved from the text as written: the parser saw a tab in
        // place of a character it forbids.
        const auto event = currentEvent().text;

        if (const auto ref = readCharacterReference (event); ref && ref->length == event.size())
            return appendCharacter (text, ref->value);
    }

    text.append (data, (size_t) length);
}

void XmlTreeBuilder::startCdata()
{
    flushText();
    inCdata = true;
    const auto event = currentEvent();
    cdataBegin = event.text == cdataOpening ? event.offset + cdataOpening.size() : std::string_view::npos;
}

void XmlTreeBuilder::endCdata()
{
    // The section exactly as written, line breaks included, as the framework always kept it.
    const auto event = currentEvent();
    const bool asWritten = cdataBegin != std::string_view::npos && event.text == cdataClosing;
    addText (fromUtf8 (asWritten ? written.substr (cdataBegin, event.offset - cdataBegin) : std::string_view (text)));
    text.clear();
    inCdata = false;
}

void XmlTreeBuilder::processingInstruction()
{
    // Accepted before the root element only, as they always were.
    if (root != nullptr)
        fail();
}

void XmlTreeBuilder::flushText()
{
    if (text.empty())
        return;

    const auto content = fromUtf8 (text);
    text.clear();

    if (content.containsNonWhitespaceChars())
        addText (content);
}

void XmlTreeBuilder::addText (const juce::String& content)
{
    if (countNodes (1))
        adopt (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (content)));
    else
        fail();
}

void XmlTreeBuilder::adopt (std::unique_ptr<juce::XmlElement> node)
{
    if (open.empty())
        root = std::move (node);
    else
        open.back().children.push_back (std::move (node));
}

bool XmlTreeBuilder::countNodes (int count)
{
    nodes += count;
    return nodes <= maxXmlNodes;
}

XmlTreeBuilder::Event XmlTreeBuilder::currentEvent() const
{
    const auto offset = XML_GetCurrentByteIndex (parser);
    const auto count = XML_GetCurrentByteCount (parser);

    if (offset < 0 || count <= 0 || (size_t) offset > written.size() || (size_t) count > written.size() - (size_t) offset)
        return {};

    return { (size_t) offset, written.substr ((size_t) offset, (size_t) count) };
}

void XmlTreeBuilder::fail()
{
    failed = true;
    XML_StopParser (parser, XML_FALSE);
}
