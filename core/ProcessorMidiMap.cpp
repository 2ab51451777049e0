/*
 * Gives the editor locked reads and writes of the MIDI controller map and the MIDI learn index.
 * Each operation checks the index before taking audioLock, so a block handling controllers never
 * sees an entry half written. Learning begins with startMidiLearn, whose returned entry the caller
 * keeps; while it runs, the block writes each incoming controller's number and channel into that
 * entry. It ends with finishMidiLearn, or with abortMidiLearn, which puts the kept entry back.
 */
#include "PluginProcessor.h"

namespace
{
    bool isParameterIndex (int index) noexcept   { return index >= 0 && index < numParameters; }
}

MidiCcAssignment Zanthor_kyxAudioProcessor::getMidiMapEntry (int index)
{
    MidiCcAssignment entry {};

    // An out-of-range index gets a local entry reset as unassigned; midiMap is not touched, so no
    // lock is needed.
    if (! isParameterIndex (index))
    {
        ::resetMidiMapEntry (entry, 0, MidiMapReset::unassign);
        return entry;
    }

    const juce::ScopedLock sl (audioLock);
    return midiMap[index];
}

void Zanthor_kyxAudioProcessor::copyMidiMap (MidiMap& out)
{
    const juce::ScopedLock sl (audioLock);
    // One locked pass, so `out` holds a single consistent map and never a mix of two edits.
    std::copy (std::begin (midiMap), std::end (midiMap), out);
}

void Zanthor_kyxAudioProcessor::setMidiMapEntry (int index, int cc, int channel, int min, int max)
{
    if (! isParameterIndex (index))
        return;

    const juce::ScopedLock sl (audioLock);
    auto& entry = midiMap[index];
    // Only these four fields are written; the entry's other bytes keep their values.
    entry.cc = cc;
    entry.channel = channel;
    entry.min = min;
    entry.max = max;
}

void Zanthor_kyxAudioProcessor::setMidiMapField (int index, MidiMapField field, int value)
{
    if (! isParameterIndex (index))
        return;

    const juce::ScopedLock sl (audioLock);
    auto& entry = midiMap[index];

    switch (field)
    {
        case MidiMapField::cc:      entry.cc = value; break;
        case MidiMapField::channel: entry.channel = value; break;
        case MidiMapField::min:     entry.min = value; break;
        case MidiMapField::max:     entry.max = value; break;
    }
}

void Zanthor_kyxAudioProcessor::resetMidiMapEntry (int index, MidiMapReset how)
{
    if (! isParameterIndex (index))
        return;

    const juce::ScopedLock sl (audioLock);
    ::resetMidiMapEntry (midiMap[index], index, how);
}

void Zanthor_kyxAudioProcessor::resetMidiMap (MidiMapReset how)
{
    const juce::ScopedLock sl (audioLock);

    for (int i = 0; i < numParameters; ++i)
        ::resetMidiMapEntry (midiMap[i], i, how);
}

MidiCcAssignment Zanthor_kyxAudioProcessor::startMidiLearn (int index)
{
    if (! isParameterIndex (index))
        return getMidiMapEntry (index);

    const juce::ScopedLock sl (audioLock);
    // Set under audioLock, so learning starts between blocks, never partway through one block's
    // controllers.
    midiLearnIndex = index;
    return midiMap[index];
}

void Zanthor_kyxAudioProcessor::finishMidiLearn()
{
    const juce::ScopedLock sl (audioLock);
    midiLearnIndex = -1;
}

void Zanthor_kyxAudioProcessor::abortMidiLearn (int index, const MidiCcAssignment& saved)
{
    const juce::ScopedLock sl (audioLock);

    // By the index learning began with: midiLearnIndex may already have been ended meanwhile.
    if (isParameterIndex (index))
    {
        auto& entry = midiMap[index];
        // Field by field, as in setMidiMapEntry, leaving the entry's reserved bytes untouched.
        entry.cc = saved.cc;
        entry.channel = saved.channel;
        entry.min = saved.min;
        entry.max = saved.max;
    }

    midiLearnIndex = -1;
}
