#pragma once

#include <juce_core/juce_core.h>
#include <expat.h>
#include <string>
#include <string_view>
#include <vector>

// Builds the framework's element tree from the events of an expat parser, within the limits of
// parseXmlText. `written` is the text exactly as the document holds it, at the offsets the parser
// reports: attribute values, CDATA sections and character references are read from it, so that
// they come out as the framework's own reader made them (see parseXmlText).
class XmlTreeBuilder
{
public:
    XmlTreeBuilder (XML_Parser parser, std::string_view written);

    // The document after the parser has accepted all of it; nothing after any failure.
    std::unique_ptr<juce::XmlElement> takeDocument();

private:
    struct OpenElement
    {
        juce::XmlElement* element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;   // linked in when it closes
    };

    // The text of the current parser event, and its offset; empty when the parser does not
    // point into `written` (inside an entity's text).
    struct Event
    {
        size_t offset = 0;
        std::string_view text;
    };

    XML_Parser parser;
    std::string_view written;
    std::unique_ptr<juce::XmlElement> root;
    std::vector<OpenElement> open;
    std::string text;                        // character data since the last markup
    bool inCdata = false;
    size_t cdataBegin = std::string_view::npos;
    int nodes = 0;
    bool failed = false;

    template <typename Handler>
    static void guarded (void* self, Handler&& handler) noexcept;

    void startElement (const XML_Char* name, const XML_Char** attributes);
    void endElement();
    void characterData (const XML_Char* data, int length);
    void startCdata();
    void endCdata();
    void processingInstruction();

    void setAttributes (juce::XmlElement& element, const XML_Char* name, const XML_Char** attributes, int count);
    void flushText();
    void addText (const juce::String& content);
    void adopt (std::unique_ptr<juce::XmlElement> node);
    bool countNodes (int count);
    Event currentEvent() const;
    void fail();
};
