#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>

// One row of the global settings table; the row index is the setting index.
struct GlobalSettingSpec
{
    char id[16];
    char name[64];
    int32_t min;
    int32_t max;
    int32_t defaultValue;
    char description[256];
};

constexpr int numGlobalSettings = 3;

// The settings file's name in the data folder, and its document's root.
constexpr const char* settingsFileName = "Settings.xml";
constexpr const char* settingsRootTag = "ALLSETTINGS";

enum GlobalSettingIndex
{
    settingShowTooltips = 0,
    settingWindowSize   = 1,
    settingMidiChannel  = 2,
};

extern const GlobalSettingSpec globalSettingTable[numGlobalSettings];

// Exact, case-sensitive match on the id; -1 when no row has it.
int settingIndexFromId (const juce::String& id);

// A setting value held within its row's range (the editor indexes its zoom steps with one).
int clampSettingValue (int index, int value) noexcept;

void setDefaultSettings (int (&settings)[numGlobalSettings]) noexcept;

// Reads an ALLSETTINGS document over the given values: each known SETTING sets its own value,
// everything else is ignored. False (values unchanged) when the root is not ALLSETTINGS.
bool readSettingsXml (const juce::XmlElement* root, int (&settings)[numGlobalSettings]);
std::unique_ptr<juce::XmlElement> makeSettingsXml (const int (&settings)[numGlobalSettings]);

// Defaults first, then whatever a readable settings file gives.
void loadSettingsFile (const juce::File& file, int (&settings)[numGlobalSettings]);
// Replaces the file whole, through a temporary file beside it.
bool saveSettingsFile (const juce::File& file, const int (&settings)[numGlobalSettings]);
