/*
 * Tests the processor's parameter texts and its parameter setup through ProcessorFixture. Value
 * text is checked by index and value: named choices, formatted numbers, and empty text for values
 * beyond a parameter's range. Readouts for index 16 (delay2) and 21 (lforate) come from the built
 * engine after a block. Before the engine exists, they must match what it shows once built. The
 * last test checks that every parameter starts at its default step and that setValue stores values
 * unclamped.
 */
#include <support/ProcessorFixture.h>

using ParameterText = ProcessorFixture;

TEST_F (ParameterText, ValueTextsFollowTheStepAndTheEngine)
{
    auto p = makeProcessor();
    struct Case { int index; float value; const char* text; };
    const Case cases[] = {
        { 2, 1.0f, "square" }, { 2, 0.999f, "sawtooth" }, { 6, 0.0f, "off" }, { 2, 2.0f, "" },
        { 3, 0.0f, "PW 10 %" }, { 3, 1.0f, "PW 50 %" },
        { 4, 1.0f, "2'" }, { 8, 0.0f, "32'" }, { 4, -0.5f, "" },
        { 9, 0.0f, "-100 cents" }, { 9, 0.25f, "-50 cents" }, { 9, 64.0f / 127.0f, "+0 cents" }, { 9, 1.0f, "+100 cents" },
        { 34, 1.0f, "high reso ZDF" }, { 34, 0.5f, "crunchy filter" },
        { 0, 64.0f / 127.0f, "64 " }, { 27, 1.0f, "16 " },
        { 3, 3.0e38f, "PW 1000000000 %" },   // hostile host values stay defined
    };

    for (const auto& c : cases)
    {
        p->params[c.index]->setValue (c.value);
        EXPECT_EQ (p->getParameterValueText (c.index), c.text) << parameterTable[c.index].id << " at " << c.value;
    }

    // Indices outside 0..numParameters−1 give empty text.
    EXPECT_EQ (p->getParameterValueText (-1), "");
    EXPECT_EQ (p->getParameterValueText (numParameters), "");
}

TEST_F (ParameterText, EngineReadoutsFollowTheEngineAfterABlock)
{
    auto p = makeProcessor();
    // Sets delay2 to step 64 of 127 before a block builds the engine.
    p->params[16]->setValue (valueFromStep (127, 64));
    render (*p, {});
    // The engine's delay in seconds, shown in milliseconds rounded to nearest by adding 0.5 and
    // truncating.
    const auto expected = juce::String ((int) (p->synth->delay2Seconds * 1000.0f + 0.5f)) + " ms";
    EXPECT_EQ (p->getParameterValueText (16), expected);

    // The rate uses the sample rate but no less than 22050, times the LFO increment, times 0.25,
    // with one decimal place.
    const auto hz = juce::jmax (22050.0f, p->synth->sampleRate) * p->synth->lfo.increment * 0.25f;
    EXPECT_EQ (p->getParameterValueText (21), juce::String::formatted ("%1.1f Hz", (double) hz));
}

TEST_F (ParameterText, EngineReadoutsBeforeTheEngineIsBuiltAreWhatItShowsOnceBuilt)
{
    struct Case { int delay2, lforate, synclfo; const char* delayText; const char* rateText; };
    const Case cases[] = {
        { 0, 0, 0, "0 ms", "0.1 Hz" },
        { 1, 127, 0, "0 ms", "100.0 Hz" },
        { 64, 76, 1, "254 ms", "2.0 Hz" },     // a quarter note at 120 bpm, the tempo before any block
        { 127, 45, 1, "1000 ms", "0.5 Hz" },   // a bar
    };

    for (const auto& c : cases)
    {
        auto p = makeProcessor();

        // As the window moves them: the value, then the step pushed.
        for (const auto& [index, step] : { std::pair { 16, c.delay2 }, std::pair { 21, c.lforate }, std::pair { 36, c.synclfo } })
        {
            // Both the parameter value and the engine step are set, and the engine is confirmed
            // below to be still unbuilt.
            p->params[index]->setValue (valueFromStep (parameterTable[index].max, step));
            p->setEngineParameter (index, step);
        }

        ASSERT_EQ (p->synth, nullptr);
        const auto delayText = p->getParameterValueText (16), rateText = p->getParameterValueText (21);
        EXPECT_EQ (delayText, c.delayText) << c.lforate;
        EXPECT_EQ (rateText, c.rateText) << c.lforate;

        // prepareToPlay builds the engine, and the texts must not change.
        p->prepareToPlay (44100.0, 512);
        EXPECT_EQ (p->getParameterValueText (16), delayText) << c.lforate;
        EXPECT_EQ (p->getParameterValueText (21), rateText) << c.lforate;
    }
}

TEST_F (ParameterText, ParametersStartAtTheirDefaultsAndTakeValuesUnclamped)
{
    auto p = makeProcessor();

    // A host's reset-to-default puts back exactly the value the parameter starts at.
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& param = *p->params[i];
        // Each default is valueFromStep of the parameter's max and its default step.
        EXPECT_EQ (param.getValue(), valueFromStep (parameterTable[i].max, parameterTable[i].defaultStep)) << param.getId();
        EXPECT_EQ (param.getDefaultValue(), param.getValue()) << param.getId();
    }

    EXPECT_FLOAT_EQ (p->params[0]->getDefaultValue(), 64.0f / 127.0f) << "volume, not full level";
    EXPECT_FLOAT_EQ (p->params[13]->getDefaultValue(), valueFromStep (127, parameterTable[13].defaultStep)) << "decay1, not 0";

    auto& volume = *p->params[0];
    volume.setValue (1.5f);
    EXPECT_EQ (volume.getValue(), 1.5f);
    // 1.5 × 127 = 190.5 truncates to 190, so the integer value is not clamped to 127 either.
    EXPECT_EQ (volume.getIntValue(), 190);
    // The text is read as its leading number, and the trailing text is ignored.
    EXPECT_EQ (volume.getValueForText ("0.25 abc"), 0.25f);
    EXPECT_EQ (volume.getLabel(), "");
}
