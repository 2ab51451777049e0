/*
 * Tests the state chunk a host stores: getStateInformation writes XML through JUCE's
 * copyXmlToBinary, and setStateInformation reads such a chunk back into bank, program and
 * parameter values. chunkOf builds a chunk from XML text and restore hands one to a processor. The
 * tests cover a full round trip into a fresh processor whether or not it was prepared first,
 * defaults for missing values, that bad bank or program numbers and malformed bytes leave bank and
 * program in agreement, and that after even a chunk it cannot read, a program change leaves a set
 * parameter alone.
 */
#include <support/ProcessorFixture.h>

using State = ProcessorFixture;

namespace
{
    juce::MemoryBlock chunkOf (const juce::String& xml)
    {
        juce::MemoryBlock block;
        // parseXML's result is dereferenced, so the XML given here must be well formed.
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
        return block;
    }

    void restore (Zanthor_kyxAudioProcessor& p, const juce::MemoryBlock& chunk)
    {
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }
}

TEST_F (State, ChunkRoundTripsIntoAFreshProcessor)
{
    writeBank (4, "FX");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBankFile (p->bankFilePaths[4], p->bank));
    p->currentBank = 4;
    // Advances the fixture's clock by a second before the program change.
    nowMs += 1000;
    p->setCurrentProgram (9);
    for (int i = 0; i < numParameters; ++i)
        p->params[i]->setValue (valueFromStep (parameterTable[i].max, (i * 7) % (parameterTable[i].max + 1)));

    juce::MemoryBlock chunk;
    p->getStateInformation (chunk);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    // Each parameter is written as a PARAM element with NUM, ID, ValueMidi and ValueFloat in that
    // order.
    EXPECT_TRUE (xml->toString().contains ("<PARAM NUM=\"19\" ID=\"filterrez\" ValueMidi=\"5\" ValueFloat=")) << xml->toString();

    // Hosts restore before they prepare, and again while they play.
    for (const bool preparedFirst : { false, true })
    {
        auto fresh = makeProcessor();

        if (preparedFirst)
            fresh->prepareToPlay (48000.0, 512);

        restore (*fresh, chunk);
        EXPECT_EQ (fresh->currentBank, 4);
        EXPECT_EQ (fresh->getCurrentProgram(), 9);
        // The program name comes from the restored bank file, not from the program record in the
        // chunk.
        EXPECT_EQ (fresh->getProgramName (9), "FX 9");
        EXPECT_EQ (recordText (fresh->bank[10].name), "FX 10");
        EXPECT_TRUE (fresh->stateRestored);

        // Preparing after the restore must keep the restored values rather than start from
        // defaults.
        fresh->prepareToPlay (48000.0, 512);

        for (int i = 0; i < numParameters; ++i)
        {
            EXPECT_EQ (step (*fresh, i), step (*p, i)) << parameterTable[i].id;
            // After prepareToPlay the synth's lastValue holds every restored step, whichever order
            // the host used.
            EXPECT_EQ (fresh->synth->lastValue[i], step (*p, i)) << parameterTable[i].id << (preparedFirst ? ", prepared first" : "");
        }
    }
}

TEST_F (State, PartialChunksFillInDefaults)
{
    auto p = makeProcessor();
    // Parameter 0 is moved off its default so that the check below proves a restore resets
    // parameters missing from the chunk.
    p->params[0]->setValue (0.0f);
    // The PARAM with an unknown id is skipped; the known one sets lfowave, index 22, to 3.
    restore (*p, chunkOf ("<PRESET><PARAM ID=\"lfowave\" ValueMidi=\"3\"/><PARAM ID=\"nosuch\" ValueMidi=\"3\"/></PRESET>"));

    EXPECT_EQ (step (*p, 22), 3);
    EXPECT_EQ (step (*p, 0), parameterTable[0].defaultStep);
    EXPECT_EQ (p->getCurrentProgram(), 0);
    EXPECT_EQ (recordText (p->workingPrograms[0].name), "") << "no PROGRAM: an empty name";
    EXPECT_EQ (p->getProgramName (0), "Init Program") << "so the host sees the bank's name";
    EXPECT_EQ (p->currentBank, 0);
}

TEST_F (State, BadChunksNeverLeaveTheProcessorInconsistent)
{
    writeBank (2, "Lead");
    auto p = makeProcessor();
    ASSERT_TRUE (p->loadBankFile (p->bankFilePaths[2], p->bank));
    p->currentBank = 2;

    juce::MemoryBlock good;
    p->getStateInformation (good);

    struct Case { const char* what; juce::MemoryBlock chunk; int bank; int program; };
    // Cases run in order on one processor: the first applies program 3 although its bank is
    // refused, and each later chunk with no usable program number sets program 0.
    const Case cases[] = {
        { "bank number too high", chunkOf ("<PRESET><BANK NUMBERBNK=\"8\"/><PROGRAM NUMBER=\"3\"/></PRESET>"), 2, 3 },
        { "bank number negative", chunkOf ("<PRESET><BANK NUMBERBNK=\"-1\"/></PRESET>"), 2, 0 },
        { "bank file missing", chunkOf ("<PRESET><BANK NUMBERBNK=\"5\"/></PRESET>"), 2, 0 },
        { "program number too high", chunkOf ("<PRESET><PROGRAM NUMBER=\"128\"/></PRESET>"), 2, 0 },
        { "program number huge", chunkOf ("<PRESET><PROGRAM NUMBER=\"99999999999999\"/></PRESET>"), 2, 0 },
        { "program number negative", chunkOf ("<PRESET><PROGRAM NUMBER=\"-4\"/></PRESET>"), 2, 0 },
    };

    for (const auto& c : cases)
    {
        restore (*p, c.chunk);
        EXPECT_EQ (p->currentBank, c.bank) << c.what;
        // A refused bank number must leave both currentBank and the loaded bank entries as they
        // were.
        EXPECT_EQ (recordText (p->bank[0].name), "Lead 0") << c.what << ": the bank still matches currentBank";
        EXPECT_EQ (p->getCurrentProgram(), c.program) << c.what;
    }

    // Bytes no host should send, but some will.
    juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    juce::MemoryBlock lying = good;
    // Overwrites the second 32-bit word, the text length copyXmlToBinary writes after its magic
    // number, with one far beyond the data.
    static_cast<juce::uint32*> (lying.getData())[1] = 0x7fffffff;
    juce::MemoryBlock negative = good;
    static_cast<juce::uint32*> (negative.getData())[1] = 0x80000000u;
    juce::MemoryBlock badUtf8 = chunkOf ("<PRESET><PROGRAM NAME=\"ab\" NUMBER=\"2\"/></PRESET>");
    // A lone 0xf4 lead byte is placed near the end of the text, making it invalid UTF-8.
    static_cast<char*> (badUtf8.getData())[badUtf8.getSize() - 12] = (char) 0xf4;
    juce::MemoryBlock noise (5000);
    // A fixed seed keeps the noise the same on every run.
    juce::Random rng (42);
    rng.fillBitsRandomly (noise.getData(), noise.getSize());

    p->setCurrentProgram (7);
    const auto before = step (*p, 0);

    // Each of these chunks is refused as a whole: program 7 and parameter 0 stay as they were.
    for (const auto* chunk : { &truncated, &negative, &badUtf8, &noise })
    {
        restore (*p, *chunk);
        EXPECT_EQ (p->getCurrentProgram(), 7);
        EXPECT_EQ (step (*p, 0), before);
    }

    restore (*p, lying);   // a byte count beyond the data is read only as far as the data goes
    // The good content is still found, so bank 2 stands.
    EXPECT_EQ (p->currentBank, 2);

    // A null pointer, a negative size and a chunk with another root all leave currentBank at 2.
    p->setStateInformation (nullptr, 0);
    p->setStateInformation (good.getData(), -5);
    restore (*p, chunkOf ("<OTHER><BANK NUMBERBNK=\"0\"/></OTHER>"));
    EXPECT_EQ (p->currentBank, 2);
}

TEST_F (State, RestoreStartsTheGuardEvenForAForeignChunk)
{
    writeBank (0, "Misc", 0, 90);
    auto p = makeProcessor();
    p->params[0]->setValue (0.0f);
    const char junk[] = "not a chunk";
    // The size includes the string's terminator.
    p->setStateInformation (junk, sizeof (junk));
    p->setCurrentProgram (1);
    // The program change after this restore has left parameter 0 at the step it was set to.
    EXPECT_EQ (step (*p, 0), 0);
}
