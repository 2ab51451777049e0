#include <support/ProcessorFixture.h>

using Settings = ProcessorFixture;

TEST_F (Settings, SettingsAndMapSurviveTheProcessor)
{
    {
        auto p = makeProcessor();
        EXPECT_EQ (p->globalSettings[0], 1);
        EXPECT_EQ (p->globalSettings[1], 2);
        EXPECT_EQ (p->globalSettings[2], 0);
        EXPECT_EQ (p->midiMap[21].cc, 1);

        p->settingChanged (settingWindowSize, 4);
        p->settingChanged (settingMidiChannel, 16);
        p->midiMap[3] = { 71, 2, 10, 90, {} };
    }

    EXPECT_TRUE (tmp["Settings.xml"].existsAsFile());
    EXPECT_TRUE (tmp["MidiMap.xml"].existsAsFile());

    auto p = makeProcessor();
    EXPECT_EQ (p->globalSettings[1], 4);
    EXPECT_EQ (p->globalSettings[2], 16);
    EXPECT_EQ (p->midiMap[3].cc, 71);
    EXPECT_EQ (p->midiMap[3].channel, 2);
    EXPECT_EQ (p->midiMap[3].min, 10);
    EXPECT_EQ (p->midiMap[3].max, 90);
}

TEST_F (Settings, ChannelChangeReleasesTheKeyboardRange)
{
    auto p = makeProcessor();
    p->params[27]->setValue (1.0f);   // all voices, so that no note is stolen
    juce::MidiBuffer midi;
    for (int note : { 47, 48, 72, 96, 97 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    render (*p, midi);

    p->settingChanged (settingMidiChannel, 5);
    EXPECT_EQ (p->globalSettings[2], 5);
    const auto* allocator = p->synth->voiceAllocator.get();
    EXPECT_TRUE (allocator->isNoteHeld (47));
    EXPECT_FALSE (allocator->isNoteHeld (48));
    EXPECT_FALSE (allocator->isNoteHeld (72));
    EXPECT_FALSE (allocator->isNoteHeld (96));
    EXPECT_TRUE (allocator->isNoteHeld (97));

    render (*p, [] { juce::MidiBuffer m; m.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); return m; }());
    p->settingChanged (settingMidiChannel, 5);
    EXPECT_TRUE (allocator->isNoteHeld (60)) << "an unchanged value does nothing";
    p->settingChanged (settingShowTooltips, 0);
    EXPECT_EQ (p->globalSettings[0], 0);
    EXPECT_TRUE (allocator->isNoteHeld (60)) << "only the channel releases notes";

    p->settingChanged (settingWindowSize, 17);
    EXPECT_EQ (p->globalSettings[1], 4) << "held within the zoom steps";
    p->settingChanged (3, 1);
    p->settingChanged (-1, 1);
}

TEST_F (Settings, MapLoadAndSaveThroughTheProcessor)
{
    auto p = makeProcessor();
    const auto exported = tmp["export/My Map.xml"].getFullPathName();
    p->midiMap[0] = { 7, 0, 0, 127, {} };
    p->saveMidiMap (exported);

    p->midiMap[0].cc = 9;
    EXPECT_TRUE (p->loadMidiMap (exported));
    EXPECT_EQ (p->midiMap[0].cc, 7);

    tmp["Settings.xml"].replaceWithText ("<ALLSETTINGS/>");
    EXPECT_FALSE (p->loadMidiMap (tmp["Settings.xml"].getFullPathName()));
    EXPECT_FALSE (p->loadMidiMap (""));
    EXPECT_FALSE (p->loadMidiMap ("relative/path.xml"));
    EXPECT_EQ (p->midiMap[0].cc, 7);
    p->saveMidiMap ("");
}
