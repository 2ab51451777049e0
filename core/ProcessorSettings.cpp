/*
 * Loads and saves the global settings and the MIDI map as files, and applies changes to single
 * settings. Files in the data folder are written only while a DataFolderLock on that folder is
 * held, and keepIfUnreadable first sets aside a file that cannot be read, so it is not silently
 * overwritten. The MIDI map is shared with the audio thread: it is copied in or out under
 * audioLock, while file reading and writing happen outside that lock.
 */
#include "PluginProcessor.h"
#include "DataFolderLock.h"
#include "UserXmlFiles.h"

#include <optional>

bool Zanthor_kyxAudioProcessor::keepIfUnreadable (const DataFolderLock& lock, const juce::File& file, juce::StringRef rootTag)
{
    // Another instance may be moving or writing the file: without the folder's lock it is left alone.
    if (! lock.isHeld())
        return false;

    // Any state other than unreadable lets the caller write.
    if (inspectXmlFile (file, rootTag) != XmlFileState::unreadable)
        return true;

    const auto kept = keepUnreadableFile (file);

    // An empty File means the file could not be set aside, and returning false stops the caller
    // from writing over it.
    if (kept == juce::File())
    {
        warn (file.getFileName() + " could not be read, nor kept aside. It was left as it is, and "
              "nothing is saved over it until it is mended or removed: " + file.getFullPathName());
        return false;
    }

    warn (file.getFileName() + " could not be read. It was kept as " + kept.getFullPathName()
          + ", and a new " + file.getFileName() + " replaces it.");
    return true;
}

void Zanthor_kyxAudioProcessor::loadSettings()
{
    const juce::File file (dataFolder + settingsFileName);

    {
        const DataFolderLock lock (file.getParentDirectory());
        // The lock lives only for this check and is released before reading. The result is
        // ignored, so loading goes ahead either way.
        keepIfUnreadable (lock, file, settingsRootTag);
    }

    int values[numGlobalSettings];
    loadSettingsFile (file, values);

    for (int i = 0; i < numGlobalSettings; ++i)
        globalSettings[i] = values[i];
}

void Zanthor_kyxAudioProcessor::saveSettings()
{
    int values[numGlobalSettings];

    for (int i = 0; i < numGlobalSettings; ++i)
        values[i] = globalSettings[i];

    const juce::File file (dataFolder + settingsFileName);
    // The lock is held until the function returns, so the check and the write happen under one
    // lock.
    const DataFolderLock lock (file.getParentDirectory());

    if (keepIfUnreadable (lock, file, settingsRootTag))
        saveSettingsFile (file, values);
}

bool Zanthor_kyxAudioProcessor::loadMidiMap (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;

    // Parsed into a copy outside the lock; a file that is not a map changes nothing.
    MidiMap loaded;

    {
        const juce::ScopedLock sl (audioLock);
        // The map is read into loaded, which starts as a copy of the current map, so audioLock is
        // not held while the file is read.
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

    // The map of the data folder is the user's and shared by every instance; a file chosen for
    // an export was confirmed.
    const juce::File file (path);
    // Only the data folder's own map is locked and checked. The optional keeps that lock until
    // after the write.
    std::optional<DataFolderLock> lock;

    if (file == juce::File (midiMapPath))
    {
        lock.emplace (file.getParentDirectory());

        if (! keepIfUnreadable (*lock, file, midiMapRootTag))
            return;
    }

    MidiMap copy;

    {
        const juce::ScopedLock sl (audioLock);
        std::copy (std::begin (midiMap), std::end (midiMap), copy);
    }

    saveMidiMapFile (file, copy);
}

void Zanthor_kyxAudioProcessor::settingChanged (int index, int value)
{
    if (index < 0 || index >= numGlobalSettings)
        return;

    value = clampSettingValue (index, value);

    // An unchanged value returns here, so no notes are released.
    if (value == globalSettings[index])
        return;

    globalSettings[index] = value;

    if (index == settingMidiChannel)
    {
        const juce::ScopedLock sl (audioLock);

        // Changing the MIDI channel releases each note from 48 to 96 under audioLock, but only
        // when a synth exists and is not suspended.
        if (! suspended && synth != nullptr)
            for (int note = 48; note <= 96; ++note)
                synth->noteOff (note);
    }
}
