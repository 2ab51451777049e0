/*
 * Checks parseXmlText against the framework's own reader, juce::parseXML. Each document that must
 * load, including documents this program writes itself, is parsed both ways and compared through
 * dump, which flattens a tree into one string of tags, attributes in order and bracketed texts.
 * The last test gives inputs that parseXmlText must refuse by returning null. It also gives inputs
 * that sit just inside maxXmlDepth, maxXmlNodes, maxXmlTextBytes and the entity expansion limit,
 * which must still load. Element and attribute names outside ASCII are only tried under a UTF-8
 * character locale, which ScopedCtypeLocale sets and then restores.
 */
#include <core/GlobalSettings.h>
#include <core/MidiMap.h>
#include <core/XmlInput.h>
#include <gtest/gtest.h>
#include <clocale>
#include <string>

namespace
{
    // Everything of a tree that a reader can see, texts in brackets, in document order.
    std::string dump (const juce::XmlElement* e)
    {
        // A refused parse prints as "(nothing)", so a failed comparison shows it in words rather
        // than as a bare pointer mismatch.
        if (e == nullptr)
            return "(nothing)";

        // Brackets keep text nodes apart, so a text split into two nodes ("[a][b]") never dumps
        // the same as one node ("[ab]").
        if (e->isTextElement())
            return "[" + e->getText().toStdString() + "]";

        auto s = "<" + e->getTagName().toStdString();

        // Attributes are written in index order, so two trees with the same attributes in a
        // different order also compare unequal.
        for (int i = 0; i < e->getNumAttributes(); ++i)
            s += " " + e->getAttributeName (i).toStdString() + "=\"" + e->getAttributeValue (i).toStdString() + "\"";

        s += ">";

        for (auto* child : e->getChildIterator())
            s += dump (child);

        return s + "</" + e->getTagName().toStdString() + ">";
    }

    // The document must load today, through the framework's own reader, and the same way here.
    void expectReadAsBefore (const juce::String& document)
    {
        // An ASSERT inside a void helper returns only from this helper, so the calling loop goes
        // on with its next document.
        const auto before = juce::parseXML (document);
        ASSERT_NE (before, nullptr) << document;
        // Comparing dumps rather than trees makes a failure print both readings side by side.
        EXPECT_EQ (dump (parseXmlText (document).get()), dump (before.get())) << document;
    }

    juce::String utf8 (const char* text)
    {
        return juce::String::fromUTF8 (text);
    }

    // The framework's reader tells letters from other characters by the C library's locale.
    struct ScopedCtypeLocale
    {
        // previous is declared before set, so it is initialised first and captures the old locale
        // before set's initialiser changes it. It is copied into a std::string because the pointer
        // that setlocale returns may be overwritten by the next call.
        std::string previous = std::setlocale (LC_CTYPE, nullptr);
        const bool set;

        explicit ScopedCtypeLocale (const char* name) : set (std::setlocale (LC_CTYPE, name) != nullptr) {}
        ~ScopedCtypeLocale() { std::setlocale (LC_CTYPE, previous.c_str()); }
    };
}

TEST (XmlInput, ValidDocumentsReadAsTheFrameworkReadsThem)
{
    const char* documents[] = {
        // Attributes.
        "<a x=\"1\" y='2' z = \"3\"/>",
        "<a x='say \"hi\"' y=\"it's\" empty=\"\"/>",
        "<a x=\"tab\there\" y=\"line\nbreak\" z=\"cr\r\nlf\" w=\"  spaced  out  \"/>",
        "<a:b xmlns:a=\"urn:x\" a:c=\"1\" d.e-f_g=\"2\"/>",
        // Entities and character references.
        "<a x=\"&amp;&lt;&gt;&quot;&apos;\">&amp;&lt;&gt;&quot;&apos;</a>",
        "<a x=\"&#65;&#x42;&#x1F600;&#233;&#9;&#10;&#13;\">&#65;&#x42;&#x1F600;&#233;&#13;</a>",
        "<a x=\"&#1;&#31;&#xFFFE;&#0;\">&#1;&#x001f;&#65535;&#0;</a>",
        "<!DOCTYPE a [<!ENTITY e \"hello world\">]><a x=\"&e;\">&e; &e;</a>",
        "<!DOCTYPE a [<!ENTITY e \"<b c='1'/>\">]><a>&e;<b c='2'/></a>",
        // CDATA sections.
        "<a><![CDATA[x < y & z]]></a>",
        "<a>before<![CDATA[inside]]>after</a>",
        "<a><![CDATA[]]><![CDATA[ ]]></a>",
        "<a><![CDATA[line\r\nbreak &#1; &amp;]]></a>",
        // Comments.
        "<!-- c --><a><!-- d -->x<!-- e -->y<b/><!-- f --></a><!-- g -->",
        "<a> <!-- c --> x <!-- d --> <b/> y </a>",
        // Prolog and processing instructions before the root.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>",
        "<?xml version='1.0' standalone='yes'?><?app data?><!-- c --><?other?>\n<a/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\xc3\xa9\"/>",
        "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>",
        "\n\n  <?xml version=\"1.0\"?><a/>",
        // White space.
        "<a>\n  <b/>\n  <c>\n    text\n  </c>\n</a>\n\n",
        "<a>\r\n<b>x\r\ny\rz</b>\r\n</a>",
        "<a> &#32; </a>",
        "<a>\xc2\xa0</a>",
        "<a><b><c><d/></c></b>tail<e x='1'>t</e>\xe6\x97\xa5\xe6\x9c\xac</a>",
    };

    // Each literal is turned from UTF-8 bytes into a juce::String before both readers see it.
    for (auto* document : documents)
        expectReadAsBefore (utf8 (document));

    ScopedCtypeLocale locale ("C.UTF-8");
    // On a system without the C.UTF-8 locale the test stops here, instead of reporting mismatches
    // that come only from the locale.
    ASSERT_TRUE (locale.set);

    for (auto* document : { "<\xc3\xa9 \xc3\xbc=\"\xc3\xb6\">\xe6\x97\xa5\xe6\x9c\xac</\xc3\xa9>",
                            "<\xe5\x90\x8d\xe5\x89\x8d \xe5\xb1\x9e=\"1\"/>" })
        expectReadAsBefore (utf8 (document));
}

TEST (XmlInput, DocumentsThisProgramWritesReadBackWhole)
{
    // The first three settings get these values, and the rest of the numGlobalSettings entries are
    // zero-initialised.
    int settings[numGlobalSettings] = { 0, 4, 16 };
    MidiMap map;
    setDefaultMidiMap (map);
    // Entry 3 gets non-default values, so the written map differs from a default one.
    map[3] = { 74, 16, 127, -5, {} };

    // A program name may hold any character, even ones XML forbids: the framework writes them
    // as references all the same.
    const auto name = utf8 ("\x01 tab\there \"<&>'\xc3\xa9\xf0\x9f\x98\x80\xef\xbf\xbe\x1f");
    juce::XmlElement preset ("PRESET");
    preset.createNewChildElement ("BANK")->setAttribute ("NUMBERBNK", 3);
    preset.createNewChildElement ("PROGRAM")->setAttribute ("NAME", name);
    preset.createNewChildElement ("PARAM")->addTextElement ("Cutoff\nline");

    // The three documents are the settings, the MIDI map in the default format, and the preset
    // written on a single line.
    for (const auto& document : { makeSettingsXml (settings)->toString(), makeMidiMapXml (map)->toString(),
                                  preset.toString (juce::XmlElement::TextFormat().singleLine()) })
        expectReadAsBefore (document);

    // The preset is read back in the default multi-line format, and its name must come back
    // character for character, including the forbidden characters that were written as references.
    const auto read = parseXmlText (preset.toString());
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getChildByName ("PROGRAM")->getStringAttribute ("NAME"), name);
}

TEST (XmlInput, RefusesWhatItCannotReadSafely)
{
    // Each level references the one below ten times, so l9 stands for 10^9 copies of "ha", which
    // is two billion characters.
    const auto laughs = juce::String ("<!DOCTYPE a [<!ENTITY l0 \"ha\">")
                      + "<!ENTITY l1 \"&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;\">"
                      + "<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\">"
                      + "<!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">"
                      + "<!ENTITY l4 \"&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;\">"
                      + "<!ENTITY l5 \"&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;\">"
                      + "<!ENTITY l6 \"&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;\">"
                      + "<!ENTITY l7 \"&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;\">"
                      + "<!ENTITY l8 \"&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;\">"
                      + "<!ENTITY l9 \"&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;\">]>";
    // This entity is 10000 characters long. 200 uses expand to 2,000,000 characters and must be
    // refused, while the 20 uses in fits expand to 200,000 and must load.
    const auto big = "<!DOCTYPE a [<!ENTITY big \"" + juce::String::repeatedString ("x", 10000) + "\">]>";

    struct Case { const char* what; juce::String text; };
    const Case cases[] = {
        { "reference cut off at the end of the text", "<ALLSETTINGS>&#x" },
        { "reference cut off at the end of a value", "<MIDIMAP a=\"&#x" },
        { "reference cut off after odd bytes", "<PRESET>&#q&&&&&#x" },
        { "unfinished document", "<a><b></b>" },
        { "nothing but a declaration", "<?xml version=\"1.0\"?>" },
        { "empty text", "" },
        { "processing instruction inside the root", "<a><?x?>text</a>" },
        { "processing instruction after the root", "<a/><?x?>" },
        { "text after the root", "<a/>junk" },
        { "undeclared entity", "<a>&nbsp;</a>" },
        { "entity in another file", "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/hostname\">]><a>&e;</a>" },
        { "entity of a DTD that is not read", "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&e;</a>" },
        { "reference to half a surrogate pair", "<a>&#xD800;</a>" },
        { "reference beyond Unicode", "<a x=\"&#x110000;\"/>" },
        { "entities expanding a billionfold", laughs + "<a>&l9;</a>" },
        { "an entity used far too often", big + "<a>" + juce::String::repeatedString ("&big;", 200) + "</a>" },
        { "nesting deeper than the limit", juce::String::repeatedString ("<a>", maxXmlDepth + 1)
                                               + juce::String::repeatedString ("</a>", maxXmlDepth + 1) },
        { "more nodes than the limit", "<a>" + juce::String::repeatedString ("<b/>", maxXmlNodes) + "</a>" },
        { "text longer than the limit", "<a x=\"" + juce::String::repeatedString ("y", (int) maxXmlTextBytes) + "\"/>" },
    };

    // Comparing dumps instead of testing for nullptr makes a wrongly accepted document show what
    // was read from it.
    for (const auto& c : cases)
        EXPECT_EQ (dump (parseXmlText (c.text).get()), "(nothing)") << c.what;

    // Just within each limit.
    struct Fits { const char* what; juce::String text; };
    // Each entry sits one step inside the refused case above. "most nodes" has the root plus
    // maxXmlNodes - 1 children, which is exactly maxXmlNodes elements. In "longest text", the 9
    // bytes of markup around the value bring the whole document to exactly maxXmlTextBytes,
    // whereas the refused value alone already had that length.
    const Fits fits[] = {
        { "deepest nesting", juce::String::repeatedString ("<a>", maxXmlDepth) + juce::String::repeatedString ("</a>", maxXmlDepth) },
        { "most nodes", "<a>" + juce::String::repeatedString ("<b/>", maxXmlNodes - 1) + "</a>" },
        { "longest text", "<a x=\"" + juce::String::repeatedString ("y", (int) maxXmlTextBytes - 9) + "\"/>" },
        { "an entity used a few times", big + "<a>" + juce::String::repeatedString ("&big;", 20) + "</a>" },
    };

    // Only acceptance is checked here, not the shape of the tree that was read.
    for (const auto& f : fits)
        EXPECT_NE (parseXmlText (f.text), nullptr) << f.what;
}
