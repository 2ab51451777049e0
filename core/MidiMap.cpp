/*
 * Keeps the per-parameter MIDI controller map. It resets entries, converts the map to and from the
 * MIDIMAP document and its file, and scales incoming controller values. Entries are indexed by
 * parameter table row, and the XML names them by parameter id. mappedControllerValue turns each
 * controller value into a 0..127 step under an entry's range, inverting it when min lies above
 * max.
 */
#include "MidiMap.h"
#include "XmlInput.h"
#include "UserXmlFiles.h"
#include <cstring>

void resetMidiMapEntry (MidiCcAssignment& entry, int index, MidiMapReset how) noexcept
{
    // The table is read only for toDefault; unassign leaves cc at -1 whatever `index` is.
    entry.cc = how == MidiMapReset::toDefault ? parameterTable[index].defaultCc : -1;
    entry.channel = 0;
    entry.min = 0;
    entry.max = 127;
    std::memset (entry.reserved, 0, sizeof (entry.reserved));
}

void setDefaultMidiMap (MidiMap& map) noexcept
{
    for (int i = 0; i < numParameters; ++i)
        resetMidiMapEntry (map[i], i, MidiMapReset::toDefault);
}

bool readMidiMapXml (const juce::XmlElement* root, MidiMap& map)
{
    if (root == nullptr || ! root->hasTagName (midiMapRootTag))
        return false;

    for (auto* child : root->getChildWithTagNameIterator ("PARAM"))
    {
        const auto index = paramIndexFromId (child->getStringAttribute ("ID"));

        if (index < 0)
            continue;

        auto& entry = map[index];
        // Values are stored without clamping; mappedControllerValue copes with whatever range
        // results.
        entry.cc = intAttribute (*child, "CC");
        entry.channel = intAttribute (*child, "Channel");
        entry.min = intAttribute (*child, "Min");
        entry.max = intAttribute (*child, "Max");
    }

    return true;
}

std::unique_ptr<juce::XmlElement> makeMidiMapXml (const MidiMap& map)
{
    auto root = std::make_unique<juce::XmlElement> (midiMapRootTag);

    for (int i = 0; i < numParameters; ++i)
    {
        auto* param = root->createNewChildElement ("PARAM");
        param->setAttribute ("ID", parameterTable[i].id);
        param->setAttribute ("CC", map[i].cc);
        param->setAttribute ("Channel", map[i].channel);
        param->setAttribute ("Min", map[i].min);
        param->setAttribute ("Max", map[i].max);
        param->addTextElement (parameterTable[i].name);
    }

    return root;
}

bool loadMidiMapFile (const juce::File& file, MidiMap& map)
{
    if (! file.existsAsFile())
        return false;

    return readMidiMapXml (parseSmallXmlFile (file).get(), map);
}

bool saveMidiMapFile (const juce::File& file, const MidiMap& map)
{
    return replaceXmlFile (file, *makeMidiMapXml (map));
}

std::optional<int> mappedControllerValue (const MidiCcAssignment& entry, int controllerValue) noexcept
{
    // 64-bit range: a hand-edited map may hold any 32-bit numbers.
    const auto range = (juce::int64) entry.max - (juce::int64) entry.min;

    // An empty range would mean a division by zero; returning nullopt means the message sets
    // nothing.
    if (range == 0)
        return std::nullopt;

    // For example, with min 100 and max 20: the range is -80, lower is 20 and the scale is 127/80.
    // Controller 60 gives (60 − 20) × 1.5875 = 63.5, so k is 63, and inverting gives 127 − 63 =
    // 64.
    const auto lower = (juce::int64) juce::jmin (entry.min, entry.max);
    const auto scale = 127.0f / (float) std::abs (range);
    const auto scaled = (float) ((juce::int64) controllerValue - lower) * scale;

    // Held within 0..127 before the conversion, which is undefined for out-of-range floats.
    const auto k = (int) juce::jlimit (0.0f, 127.0f, scaled);
    return entry.min < entry.max ? k : 127 - k;
}
