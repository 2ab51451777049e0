/*
 * Defines the global settings table and moves settings between an int array, the ALLSETTINGS
 * document and the settings file. loadSettingsFile fills the defaults and then lets
 * readSettingsXml overwrite the entries it recognises, each clamped to its row's range.
 * saveSettingsFile writes every row through makeSettingsXml and replaceXmlFile. Array slots and
 * table rows share one index.
 */
#include "GlobalSettings.h"
#include "XmlInput.h"
#include "UserXmlFiles.h"

const GlobalSettingSpec globalSettingTable[numGlobalSettings] = {
    { "glb_stt", "Show Tool Tips", 0, 1, 1, "Show tooltips like this on all UI controls" },
    { "glb_wsz", "Window Size", 0, 4, 2, "Change the UI size" },
    { "glb_mch", "MIDI Channel", 0, 16, 0, "Select the MIDI channel. OMNI will respond to all channels" },
};

int settingIndexFromId (const juce::String& id)
{
    for (int i = 0; i < numGlobalSettings; ++i)
        if (id == globalSettingTable[i].id)
            return i;

    return -1;
}

int clampSettingValue (int index, int value) noexcept
{
    // An index outside the table returns the value unchanged rather than reading past the array.
    if (index < 0 || index >= numGlobalSettings)
        return value;

    return juce::jlimit (globalSettingTable[index].min, globalSettingTable[index].max, value);
}

void setDefaultSettings (int (&settings)[numGlobalSettings]) noexcept
{
    // The default is stored as an offset from min; for the window size row this gives 0 + 2 = 2.
    for (int i = 0; i < numGlobalSettings; ++i)
        settings[i] = globalSettingTable[i].min + globalSettingTable[i].defaultValue;
}

bool readSettingsXml (const juce::XmlElement* root, int (&settings)[numGlobalSettings])
{
    if (root == nullptr || ! root->hasTagName (settingsRootTag))
        return false;

    for (auto* child : root->getChildWithTagNameIterator ("SETTING"))
    {
        // Unknown or missing IDs give -1 and are skipped; when an ID repeats, the last SETTING
        // wins.
        const auto index = settingIndexFromId (child->getStringAttribute ("ID"));

        if (index >= 0)
            settings[index] = clampSettingValue (index, intAttribute (*child, "Value"));
    }

    return true;
}

std::unique_ptr<juce::XmlElement> makeSettingsXml (const int (&settings)[numGlobalSettings])
{
    auto root = std::make_unique<juce::XmlElement> (settingsRootTag);

    for (int i = 0; i < numGlobalSettings; ++i)
    {
        auto* setting = root->createNewChildElement ("SETTING");
        setting->setAttribute ("ID", globalSettingTable[i].id);
        setting->setAttribute ("Value", settings[i]);
        // The name in the text content is only for a person reading the file; readSettingsXml
        // never looks at it.
        setting->addTextElement (globalSettingTable[i].name);
    }

    return root;
}

void loadSettingsFile (const juce::File& file, int (&settings)[numGlobalSettings])
{
    setDefaultSettings (settings);

    // A file with another root leaves the defaults in place.
    if (file.existsAsFile())
        readSettingsXml (parseSmallXmlFile (file).get(), settings);
}

bool saveSettingsFile (const juce::File& file, const int (&settings)[numGlobalSettings])
{
    return replaceXmlFile (file, *makeSettingsXml (settings));
}
