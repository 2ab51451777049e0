#include <support/ProcessorFixture.h>
#include <cstring>

using Programs = ProcessorFixture;

namespace
{
    ProgramRecord recordWith (std::initializer_list<std::pair<const char*, int>> entries)
    {
        ProgramRecord r;
        clearProgram (r);
        r.magic = programMagic;
        setRecordText (r.name, "Partial");
        int slot = 100;   // entries are matched by id, not position
        for (const auto& e : entries)
        {
            std::strncpy (r.params[slot].id, e.first, sizeof (r.params[slot].id));
            r.params[slot++].value = e.second;
        }
        return r;
    }
}

TEST_F (Programs, ApplyingAProgramSetsNamedParametersAndDefaultsTheRest)
{
    auto p = makeProcessor();
    p->params[18]->setValue (1.0f);
    HostSpy host;
    p->addListener (&host);

    p->applyProgram (recordWith ({ { "volume", 100 }, { "Volume", 3 }, { "nosuch", 1 } }));

    EXPECT_EQ (step (*p, 0), 100);
    EXPECT_EQ (p->synth->lastValue[0], 100);
    EXPECT_EQ (step (*p, 18), parameterTable[18].defaultStep) << "unnamed parameters fall back to their defaults";
    ASSERT_EQ (host.parameterChanges.size(), 1u) << "only named parameters are announced";
    EXPECT_EQ (host.parameterChanges[0], std::make_pair (0, 100.0f / 127.0f));
    EXPECT_EQ (recordText (p->workingPrograms[0].name), "Partial");
    p->removeListener (&host);
}

TEST_F (Programs, OutOfRangeStepsAndDuplicateIdsAreHandled)
{
    auto p = makeProcessor();
    const auto engineVolume = p->synth->lastValue[0];

    p->applyProgram (recordWith ({ { "volume", 200 }, { "waveform1", 5 }, { "lfowave", 1 }, { "lfowave", 4 } }));

    EXPECT_FLOAT_EQ (p->params[0]->getValue(), 200.0f / 127.0f);
    EXPECT_EQ (p->synth->lastValue[0], engineVolume) << "the engine is not told";
    EXPECT_EQ (p->synth->lastValue[2], 2) << "a waveform step above its max arrives held at the max";
    EXPECT_EQ (step (*p, 22), 4) << "the later duplicate wins";
    EXPECT_EQ (p->synth->lastValue[22], 4);

    render (*p, {}, nullptr, 16);
    EXPECT_EQ (p->synth->lastValue[0], engineVolume) << "nor by the next block";
}

TEST_F (Programs, AStepNotSentAfterAProgramIsSentOnceTheParameterMoves)
{
    auto p = makeProcessor();
    const auto engineVolume = p->synth->lastValue[0];
    p->applyProgram (recordWith ({ { "volume", 200 } }));
    ASSERT_EQ (p->synth->lastValue[0], engineVolume);

    p->params[0]->setValue (1.0f);
    render (*p, {}, nullptr, 16);
    EXPECT_EQ (p->synth->lastValue[0], 127) << "the engine must not keep the previous program's step";
}

TEST_F (Programs, StoreAndInitWriteTheUserBankAndFailuresAreReported)
{
    writeBank (userBankIndex, "User");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBankFile (p->bankFilePaths[userBankIndex], p->bank));
    p->currentBank = userBankIndex;

    p->params[0]->setValue (valueFromStep (127, 33));
    p->storeProgram (12, "Stored");
    EXPECT_EQ (p->getCurrentProgram(), 12);

    std::vector<ProgramRecord> file (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[userBankIndex]], file.data()));
    EXPECT_EQ (recordText (file[12].name), "Stored");
    EXPECT_EQ (recordText (file[12].secondName), "Stored");
    EXPECT_EQ (file[12].params[0].value, 33);
    EXPECT_EQ (recordText (p->workingPrograms[12].name), "Stored");
    EXPECT_EQ (recordText (file[13].name), "User 13");

    p->initUserProgram (13);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[userBankIndex]], file.data()));
    EXPECT_EQ (recordText (file[13].name), "Init Program");
    EXPECT_EQ (recordText (file[13].secondName), "Init Program 13");

    notifier->shown.clear();
    p->bankFilePaths[userBankIndex] = tmp.folder.getFullPathName();   // a folder cannot be replaced
    p->storeProgram (14, "Lost");
    p->initUserProgram (15);
    ASSERT_EQ (notifier->shown.size(), 2u);
    EXPECT_EQ (notifier->shown[0], std::make_pair (juce::String ("Warning"), juce::String ("Not Saved to file")));
}

TEST_F (Programs, OverwriteWritesTheCurrentBankFile)
{
    writeBank (3, "Pad");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBankFile (p->bankFilePaths[3], p->bank));
    p->currentBank = 3;
    p->setCurrentProgram (4);
    p->params[19]->setValue (1.0f);

    EXPECT_TRUE (p->overwriteCurrentBank ("Brighter"));
    std::vector<ProgramRecord> file (bankProgramCount);
    ASSERT_TRUE (loadBankFile (tmp[bankFileNames[3]], file.data()));
    EXPECT_EQ (recordText (file[4].name), "Brighter");
    EXPECT_EQ (file[4].params[19].value, 127);
    EXPECT_EQ (recordText (file[5].name), "Pad 5");
    EXPECT_EQ (p->getCurrentProgram(), 4);

    p->bankFilePaths[3] = tmp.folder.getFullPathName();
    EXPECT_FALSE (p->overwriteCurrentBank ("x"));
}

TEST_F (Programs, OverwriteLeavesTheWorkingProgramEqualToTheStoredOne)
{
    auto p = makeProcessor();
    auto& stored = p->bank[0];
    std::strncpy (stored.params[40].id, "volume", sizeof (stored.params[40].id));   // a stray entry
    stored.params[40].value = 3;
    stored.reserved[0] = 1;

    ASSERT_TRUE (p->overwriteCurrentBank ("Kept"));
    EXPECT_EQ (std::memcmp (&p->workingPrograms[0], &p->bank[0], sizeof (ProgramRecord)), 0);
    p->applyProgram (p->workingPrograms[0]);
    EXPECT_NE (step (*p, 0), 3) << "the entry the file no longer holds must not come back";
}

TEST_F (Programs, ClipboardCopyTellsTheUser)
{
    writeBank (0, "Misc");
    auto p = makeProcessor();
    p->setCurrentProgram (7);
    p->copyProgramToClipboard();
    EXPECT_TRUE (p->clipboardFull);
    EXPECT_EQ (recordText (p->programClipboard.name), "Misc 7");
    ASSERT_FALSE (notifier->shown.empty());
    EXPECT_EQ (notifier->shown.back().second, "current_Program: Misc 7 into clipboard");
}

TEST_F (Programs, AProgramWithoutANameStillReportsOneToTheHost)
{
    writeBank (0, "Misc");
    auto p = makeProcessor();
    p->changeProgramName (9, "");
    EXPECT_EQ (p->getProgramName (9), "Program 009");

    auto* xml = "<?xml version=\"1.0\"?><PRESET><PROGRAM NAME=\"\" NUMBER=\"9\"/></PRESET>";
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), chunk);
    p->setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (p->getCurrentProgram(), 9);
    EXPECT_EQ (p->getProgramName (9), "Program 009") << "restored without a name, over an unnamed bank entry";
}

TEST_F (Programs, HostProgramCallsAndTheRestoreGuard)
{
    writeBank (0, "Misc", 0, 90);
    auto p = makeProcessor();
    HostSpy host;
    p->addListener (&host);

    p->setCurrentProgram (0);
    EXPECT_EQ (host.displayUpdates, 0) << "the current index does nothing at all";

    p->changeProgramName (3, "Renamed");
    EXPECT_EQ (p->getProgramName (3), "Renamed") << "never applied: the bank name";
    p->setCurrentProgram (3);
    EXPECT_EQ (host.displayUpdates, 1);
    p->changeProgramName (3, "Again");
    EXPECT_EQ (p->getProgramName (3), "Renamed") << "applied: the working program's name";

    juce::MemoryBlock state;
    p->params[0]->setValue (valueFromStep (127, 11));
    p->getStateInformation (state);
    p->setStateInformation (state.getData(), (int) state.getSize());

    nowMs += 150;
    p->setCurrentProgram (5);
    EXPECT_EQ (p->getCurrentProgram(), 5);
    EXPECT_EQ (step (*p, 0), 11) << "restored values survive a change 150 ms later";

    nowMs += 100;
    p->setCurrentProgram (6);
    EXPECT_EQ (step (*p, 0), 90) << "250 ms later the program is applied";

    for (int bad : { -1, 128, 100000 })
    {
        p->setCurrentProgram (bad);
        EXPECT_EQ (p->getCurrentProgram(), 6);
        EXPECT_EQ (p->getProgramName (bad), "");
        p->changeProgramName (bad, "x");
    }

    p->removeListener (&host);
}
