/*
 * Checks the processor from construction to first sound: what a first start writes and warns
 * about, how bank zero's first program becomes the sound, when the engine in synth is built or
 * rebuilt, and the fixed answers to host queries. Bank files written with writeBank before
 * makeProcessor are what the constructor finds, and the engine's lastValue shows which steps
 * actually reached it.
 */
#include <support/ProcessorFixture.h>

#include <algorithm>

using Lifecycle = ProcessorFixture;

// With no bank files, construction must still write a full user bank of init programs and queue
// exactly one warning.
TEST_F (Lifecycle, FirstStartCreatesTheUserBankAndWarnsAboutTheMissingDefaultBank)
{
    auto p = makeProcessor();

    const auto userBank = tmp[bankFileNames[userBankIndex]];
    ASSERT_TRUE (userBank.existsAsFile());
    std::vector<ProgramRecord> stored (bankProgramCount);
    ASSERT_TRUE (loadBankFile (userBank, stored.data()));
    for (int n = 0; n < bankProgramCount; ++n)
        ASSERT_EQ (recordText (stored[(size_t) n].name), "Init Program");

    // No window at load: the warning is logged and kept for the editor.
    EXPECT_EQ (log.get(), juce::StringArray ("Zanthor-kyx: Warning: Could not load default bank. Check your installation"));
    const auto warnings = p->takePendingWarnings();
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_EQ (warnings[0].title, "Warning");
    EXPECT_EQ (warnings[0].text, "Could not load default bank. Check your installation");
    EXPECT_TRUE (p->takePendingWarnings().empty()) << "taken once";

    EXPECT_EQ (p->getCurrentProgram(), 0);
    EXPECT_EQ (p->currentBank, 0);
    EXPECT_EQ (p->getProgramName (0), "Init Program");
    EXPECT_FALSE (p->suspended);

    // The engine is built here, so its lastValue shows the defaults it was handed when built.
    p->prepareToPlay (44100.0, 512);

    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (step (*p, i), parameterTable[i].defaultStep) << parameterTable[i].id;
        EXPECT_EQ (p->synth->lastValue[i], parameterTable[i].defaultStep) << "engine got " << parameterTable[i].id;
    }
}

TEST_F (Lifecycle, StartLoadsBankZeroAndAppliesItsFirstProgramAndKeepsAnExistingUserBank)
{
    // Bank 0 is written with program 0 named "Misc 0" and parameter 0 at step 100, so its loading
    // shows in both the name and the step.
    writeBank (0, "Misc", 0, 100);
    writeBank (userBankIndex, "Mine");
    // The bytes are taken before construction, so an existing user bank must come through
    // unrewritten.
    juce::MemoryBlock userBefore, userAfter;
    tmp[bankFileNames[userBankIndex]].loadFileAsData (userBefore);

    auto p = makeProcessor();

    EXPECT_TRUE (p->takePendingWarnings().empty());
    EXPECT_TRUE (log.get().isEmpty());
    EXPECT_EQ (p->getProgramName (0), "Misc 0");
    EXPECT_EQ (step (*p, 0), 100);
    p->prepareToPlay (48000.0, 512);
    EXPECT_EQ (p->synth->lastValue[0], 100);
    tmp[bankFileNames[userBankIndex]].loadFileAsData (userAfter);
    EXPECT_EQ (userAfter, userBefore);
}

TEST_F (Lifecycle, AFolderThatCannotBeWrittenGivesBothWarningsAndStillAWorkingProcessor)
{
    // A plain file stands where the data folder would be, so beneath it the user bank cannot be
    // created nor bank 0 read: two warnings, in that order.
    const auto blocker = tmp["not a folder"];
    blocker.replaceWithText ("x");
    auto p = makeProcessor (blocker.getFullPathName() + "/");

    EXPECT_EQ (warningTexts (*p), (std::vector<juce::String> { "Could not create USER_Sounds.ZanthorBank",
                                                                "Could not load default bank. Check your installation" }));
    EXPECT_EQ (p->getProgramName (0), "Init Program");

    p.reset();   // saving settings and map into a path that cannot exist must not throw or crash
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}

TEST_F (Lifecycle, TheFirstPrepareBuildsTheEngineAndOnlyANewRateRebuildsIt)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->synth, nullptr) << "no engine before the host names its rate";

    p->prepareToPlay (44100.0, 128);
    ASSERT_NE (p->synth, nullptr);
    auto* original = p->synth.get();

    // At the same rate the engine object stays, while the scope buffer takes the new block size
    // and held notes are released.
    p->keyboardState.noteOn (1, 60, 1.0f);
    p->prepareToPlay (44100.0, 256);
    EXPECT_EQ (p->synth.get(), original) << "same rate keeps the engine";
    EXPECT_EQ (p->scopeBuffer.getNumSamples(), 256);
    EXPECT_FALSE (p->keyboardState.isNoteOn (1, 60));

    // Step 99 of 127 for parameter 18, and for parameter 2 a normalized value of 7 that the
    // rebuilt engine must receive clamped to step 2.
    p->params[18]->setValue (valueFromStep (127, 99));
    p->params[2]->setValue (7.0f);   // a host value far beyond the range
    p->keyboardState.noteOn (1, 61, 1.0f);
    p->prepareToPlay (48000.0, 512);

    ASSERT_NE (p->synth, nullptr);
    EXPECT_FLOAT_EQ (p->synth->sampleRate, 48000.0f);
    EXPECT_EQ (p->synth->lastValue[18], 99) << "the new engine gets the current steps";
    EXPECT_EQ (p->synth->lastValue[2], 2) << "held within the parameter's range";
    EXPECT_EQ (p->synth->lastValue[0], parameterTable[0].defaultStep);
    EXPECT_EQ (p->scopeBuffer.getNumSamples(), 512);
    EXPECT_FALSE (p->keyboardState.isNoteOn (1, 61));
    EXPECT_FALSE (p->suspended);

    // releaseResources must not leave the processor silent for the next block.
    p->releaseResources();
    std::vector<float> out;
    render (*p, midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 } }), &out);
    EXPECT_TRUE (std::any_of (out.begin(), out.end(), [] (float x) { return x != 0.0f; })) << "plays on after a reset";
}

// Without any prepareToPlay the first block builds the engine, at 44100 Hz here, with the steps
// current at that moment.
TEST_F (Lifecycle, AHostThatNeverPreparesGetsTheEngineFromTheFirstBlock)
{
    auto p = makeProcessor();
    p->params[18]->setValue (valueFromStep (127, 99));
    std::vector<float> out;
    render (*p, midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 } }), &out);

    ASSERT_NE (p->synth, nullptr);
    EXPECT_FLOAT_EQ (p->synth->sampleRate, 44100.0f);
    EXPECT_EQ (p->synth->lastValue[18], 99) << "built with the steps of the moment";
    EXPECT_TRUE (std::any_of (out.begin(), out.end(), [] (float x) { return x != 0.0f; })) << "the first block sounds";

    auto* built = p->synth.get();
    p->prepareToPlay (44100.0, 512);
    EXPECT_EQ (p->synth.get(), built) << "a later prepare at its rate keeps it";
}

TEST_F (Lifecycle, HostQueriesAndNoEditorWithoutItsMaker)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getName(), "Zanthor-kyx");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_FALSE (p->producesMidi());
    EXPECT_FALSE (p->isMidiEffect());
    EXPECT_EQ (p->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p->getNumPrograms(), 128);
    EXPECT_EQ (p->getParameters().size(), numParameters);
    // The name asked for with at most 4 characters comes back whole.
    EXPECT_EQ (p->getParameters()[29]->getName (4), "PB Range") << "names are never shortened";

    // The plug-in target hands the processor its editor; on its own the core has none.
    EXPECT_FALSE (p->hasEditor());
    EXPECT_EQ (p->createEditor(), nullptr);
}
