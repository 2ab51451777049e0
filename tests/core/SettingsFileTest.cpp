/*
 * Tests the settings file functions: loadSettingsFile reads an ALLSETTINGS document into the
 * three-entry settings array, falling back to the defaults 1, 2 and 0, saveSettingsFile writes
 * that document, and settingIndexFromId maps setting ids to indices. leadingInt from XmlInput,
 * which parses the integer at the start of a text, is tested here as well. The load helper writes
 * the given text into a temporary file and returns what the loader made of it.
 */
#include <support/TempFolder.h>
#include <core/GlobalSettings.h>
#include <core/XmlInput.h>
#include <gtest/gtest.h>

namespace
{
    std::vector<int> load (const TempFolder& tmp, const juce::String& xml)
    {
        const auto file = tmp["Settings.xml"];
        file.replaceWithText (xml);
        // Every entry starts at 9, so any entry the loader left untouched would show up in the
        // result.
        int settings[numGlobalSettings] = { 9, 9, 9 };
        loadSettingsFile (file, settings);
        return { settings[0], settings[1], settings[2] };
    }
}

TEST (GlobalSettings, IdLookupIsExact)
{
    EXPECT_EQ (settingIndexFromId ("glb_stt"), 0);
    EXPECT_EQ (settingIndexFromId ("glb_mch"), 2);
    // Matching is case-sensitive, and an empty id finds nothing.
    EXPECT_EQ (settingIndexFromId ("GLB_MCH"), -1);
    EXPECT_EQ (settingIndexFromId (""), -1);
}

TEST (GlobalSettings, FileContentsAndTheirOutcome)
{
    TempFolder tmp;
    struct Case { const char* what; const char* xml; std::vector<int> expected; };
    const Case cases[] = {
        { "defaults for an unreadable file", "not xml <", { 1, 2, 0 } },
        { "defaults for another root", "<MIDIMAP><SETTING ID=\"glb_wsz\" Value=\"4\"/></MIDIMAP>", { 1, 2, 0 } },
        { "missing Value reads 0",
          "<ALLSETTINGS><SETTING ID=\"glb_mch\"/></ALLSETTINGS>", { 1, 2, 0 } },
        { "any order, unknown ids and elements ignored",
          "<ALLSETTINGS><SETTING ID=\"glb_mch\" Value=\"7\"/><SETTING ID=\"glb_xyz\" Value=\"3\"/>"
          "<OTHER ID=\"glb_wsz\" Value=\"1\"/><SETTING ID=\"glb_stt\" Value=\"0\">Show Tool Tips</SETTING></ALLSETTINGS>", { 0, 2, 7 } },
        { "leading integer of the value",
          "<ALLSETTINGS><SETTING ID=\"glb_wsz\" Value=\" 3px\"/></ALLSETTINGS>", { 1, 3, 0 } },
        { "processing instruction inside the root",
          "<?xml version=\"1.0\"?><ALLSETTINGS><?x?>text<SETTING ID=\"glb_wsz\" Value=\"4\"/></ALLSETTINGS>", { 1, 2, 0 } },
        { "declaration and comment before the root are fine",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- mine -->\r\n<ALLSETTINGS><SETTING ID=\"glb_wsz\" Value=\"4\"/></ALLSETTINGS>", { 1, 4, 0 } },
        { "values held within their rows",
          "<ALLSETTINGS><SETTING ID=\"glb_wsz\" Value=\"99999999999\"/><SETTING ID=\"glb_mch\" Value=\"-4\"/>"
          "<SETTING ID=\"glb_stt\" Value=\"5\"/></ALLSETTINGS>", { 1, 4, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (load (tmp, c.xml), c.expected) << c.what;

    const auto padding = juce::String::repeatedString (" ", 5 * 1024 * 1024);
    // The padding makes the file too large to read, so the defaults stand even though glb_wsz is
    // set to 4.
    EXPECT_EQ (load (tmp, "<ALLSETTINGS><SETTING ID=\"glb_wsz\" Value=\"4\"/>" + padding + "</ALLSETTINGS>"),
               (std::vector<int> { 1, 2, 0 })) << "a file far too large is not read";

    int settings[numGlobalSettings] = { 9, 9, 9 };
    // A missing file also gives the defaults, overwriting the 9s.
    loadSettingsFile (tmp["none.xml"], settings);
    EXPECT_EQ (std::vector<int> (settings, settings + 3), (std::vector<int> { 1, 2, 0 }));
}

TEST (GlobalSettings, SaveWritesTheDocumentThatLoadReadsBack)
{
    TempFolder tmp;
    // The save must create the folder that does not exist yet.
    const auto file = tmp["new folder/Settings.xml"];
    const int saved[numGlobalSettings] = { 0, 4, 16 };
    ASSERT_TRUE (saveSettingsFile (file, saved));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_TRUE (text.contains ("<SETTING ID=\"glb_mch\" Value=\"16\">MIDI Channel</SETTING>")) << text;

    // Starting from zeros shows that the loaded values come from the file.
    int loaded[numGlobalSettings] = {};
    loadSettingsFile (file, loaded);
    EXPECT_EQ (std::vector<int> (loaded, loaded + 3), (std::vector<int> { 0, 4, 16 }));
}

TEST (XmlInput, LeadingIntegerSaturatesInsteadOfWrapping)
{
    struct Case { const char* text; int value; };
    // A leading plus sign is not accepted, so "+5" reads 0; leading spaces are skipped and
    // anything after the digits is ignored.
    for (auto c : { Case { "42", 42 }, Case { "  -7x", -7 }, Case { "", 0 }, Case { "abc", 0 }, Case { "+5", 0 },
                    Case { "2147483647", 2147483647 }, Case { "2147483648", 2147483647 },
                    Case { "-2147483648", -2147483647 - 1 }, Case { "-99999999999999999999", -2147483647 - 1 } })
        EXPECT_EQ (leadingInt (c.text), c.value) << "'" << c.text << "'";
}
