#include "PluginProcessor.h"

void Zanthor_kyxAudioProcessor::loadSettings()
{
    int values[numGlobalSettings];
    loadSettingsFile (juce::File (dataFolder + "Settings.xml"), values);

    for (int i = 0; i < numGlobalSettings; ++i)
        globalSettings[i] = values[i];
}

void Zanthor_kyxAudioProcessor::saveSettings()
{
    int values[numGlobalSettings];

    for (int i = 0; i < numGlobalSettings; ++i)
        values[i] = globalSettings[i];

    saveSettingsFile (juce::File (dataFolder + "Settings.xml"), values);
}

bool Zanthor_kyxAudioProcessor::loadMidiMap (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;

    // Parsed into a copy outside the lock; a file that is not a map changes nothing.
    MidiMap loaded;

    {
        const juce::ScopedLock sl (audioLock);
        std::copy (std::begin (midiMap), std::end (midiMap), loaded);
    }

    if (! loadMidiMapFile (juce::File (path), loaded))
        return false;

    const juce::ScopedLock sl (audioLock);
    std::copy (std::begin (loaded), std::end (loaded), midiMap);
    return true;
}

void Zanthor_kyxAudioProcessor::saveMidiMap (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;

    MidiMap copy;

    {
        const juce::ScopedLock sl (audioLock);
        std::copy (std::begin (midiMap), std::end (midiMap), copy);
    }

    saveMidiMapFile (juce::File (path), copy);
}

void Zanthor_kyxAudioProcessor::settingChanged (int index, int value)
{
    if (index < 0 || index >= numGlobalSettings)
        return;

    value = clampSettingValue (index, value);

    if (value == globalSettings[index])
        return;

    globalSettings[index] = value;

    if (index == settingMidiChannel)
    {
        const juce::ScopedLock sl (audioLock);

        if (! suspended && synth != nullptr)
            for (int note = 48; note <= 96; ++note)
                synth->noteOff (note);
    }
}
