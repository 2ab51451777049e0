/*
 * Stress tests in which one thread renders blocks of random MIDI through the processor while the
 * test thread does the message thread's work against the same processor. The first test mixes
 * parameter, program, state, MIDI learn and map calls. The second runs the program bar's and
 * browser's program actions. The third opens editors and runs their timers. Each test starts
 * renderUntilStopped on its own thread, runs a fixed number of turns, then sets stop and joins
 * before checking the block count, the samples and the processor's final state.
 */
#include <editor/window/PluginEditor.h>
#include <support/ProcessorFixture.h>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
    using M = juce::MidiMessage;

    // The audio thread's share: notes, controllers (mapped and learned), pedal, bend and program
    // changes, block after block, until told to stop.
    void renderUntilStopped (Zanthor_kyxAudioProcessor& p, const std::atomic<bool>& stop,
                             std::atomic<int>& blocks, std::atomic<bool>& badSample)
    {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::Random rng (7);

        // Runs until stop is set, and for at least 50 blocks in any case, so a quick
        // message-thread loop still leaves blocks rendered.
        for (int n = 0; ! stop || n < 50; ++n)
        {
            juce::MidiBuffer midi;
            const auto note = 36 + rng.nextInt (60);
            // Velocity runs 1 to 127 and never 0, so this is always a real note-on; event
            // positions 0 to 127 fall inside the 128-sample block.
            midi.addEvent (M::noteOn (1 + rng.nextInt (16), note, (juce::uint8) (1 + rng.nextInt (127))), rng.nextInt (128));
            midi.addEvent (M::noteOff (1, 36 + rng.nextInt (60)), rng.nextInt (128));
            midi.addEvent (M::controllerEvent (1 + rng.nextInt (4), rng.nextBool() ? 74 : 1, rng.nextInt (128)), 0);
            // Controller 64, the sustain pedal, pressed or released at random.
            midi.addEvent (M::controllerEvent (1, 64, rng.nextBool() ? 127 : 0), 3);
            // Any value of the full 14-bit bend range, 0 to 16383.
            midi.addEvent (M::pitchWheel (1, rng.nextInt (16384)), 5);

            if (n % 7 == 0)
                midi.addEvent (M::programChange (1, rng.nextInt (128)), 9);
            // Controller 123 is MIDI's All Notes Off, sent every 31st block.
            if (n % 31 == 0)
                midi.addEvent (M::controllerEvent (1, 123, 0), 11);

            p.processBlock (buffer, midi);

            // badSample is only ever set, so one non-finite sample or one sample where left and
            // right differ, in any block, fails the test.
            for (int t = 0; t < buffer.getNumSamples(); ++t)
                if (! std::isfinite (buffer.getSample (0, t)) || buffer.getSample (0, t) != buffer.getSample (1, t))
                    badSample = true;

            ++blocks;
        }
    }
}

struct Stress : ProcessorFixture {};

TEST_F (Stress, MessageThreadWorkRacesNothingWhileBlocksRender)
{
    // Bank 0 with parameter 18 at step 90 and bank 2 with parameter 0 at step 100, named apart so
    // the end of the test can tell which one is loaded.
    writeBank (0, "Misc", 18, 90);
    writeBank (2, "Lead", 0, 100);
    auto p = makeProcessor();

    // Not prepared: the first block builds the engine while this thread works; prepareToPlay
    // follows under running blocks (case 11).
    std::atomic<bool> stop { false }, badSample { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] { renderUntilStopped (*p, stop, blocks, badSample); });

    juce::Random rng (11);
    juce::MemoryBlock chunk;
    const auto mapFile = tmp["stress map.xml"].getFullPathName();

    for (int i = 0; i < 300; ++i)
    {
        // Thirteen actions in turn, so 300 turns give each about 23 runs.
        switch (i % 13)
        {
            case 0:  p->params[rng.nextInt (numParameters)]->setValueNotifyingHost (rng.nextFloat()); break;
            case 1:  p->setCurrentProgram (rng.nextInt (128)); nowMs += 500; break;
            case 2:  p->getStateInformation (chunk); p->setStateInformation (chunk.getData(), (int) chunk.getSize()); break;
            case 3:  p->settingChanged (settingMidiChannel, rng.nextInt (3)); break;
            case 4:
            {
                // MIDI learn as the editor runs it: start, let blocks learn, then Done or Abort.
                const auto index = rng.nextInt (numParameters);
                const auto saved = p->startMidiLearn (index);
                // Gives the audio thread a chance to render while learning is active, before it is
                // finished or aborted with the saved entry.
                std::this_thread::yield();
                if (rng.nextBool()) p->finishMidiLearn(); else p->abortMidiLearn (index, saved);
                break;
            }
            case 5:  p->saveMidiMap (mapFile); p->loadMidiMap (mapFile); break;
            case 6:  p->setEngineParameter (rng.nextInt (numParameters), rng.nextInt (128)); break;
            case 7:  p->keyboardState.noteOn (1, 60 + rng.nextInt (12), 0.8f); p->keyboardState.allNotesOff (1); break;
            case 8:
            {
                const juce::ScopedLock sl (p->audioLock);   // as the editor does for its scope copy
                juce::AudioBuffer<float> copy (p->scopeBuffer);
                break;
            }
            case 9:  p->getParameterValueText (rng.nextInt (numParameters)); p->getProgramName (rng.nextInt (128)); p->changeProgramName (3, "x"); break;
            case 10:
            {
                // A chunk naming only a bank number 0 to 3; the final check allows currentBank to
                // be only 0 or 2, the two banks with files.
                const juce::String chunkXml = "<PRESET><BANK NUMBERBNK=\"" + juce::String (rng.nextInt (4)) + "\"/></PRESET>";
                juce::MemoryBlock bankChunk;
                juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (chunkXml), bankChunk);
                p->setStateInformation (bankChunk.getData(), (int) bankChunk.getSize());
                break;
            }
            case 11:
                // Of the case-11 turns (11, 24, …, 297) only i = 11 also has i % 48 == 11, the
                // next being 635, so prepareToPlay runs once, at 48000 Hz since 11 % 96 == 11, and
                // every other case-11 turn releases resources.
                if (i % 48 == 11)
                    p->prepareToPlay (i % 96 == 11 ? 48000.0 : 44100.0, 128);   // engine rebuilt under a running block
                else
                    p->releaseResources();
                break;
            case 12:
            {
                // The editor's map writes: menu write-back, one table cell, resets, a snapshot.
                const auto index = rng.nextInt (numParameters);
                p->setMidiMapEntry (index, 74, 0, 0, 127);
                p->setMidiMapField (index, MidiMapField::channel, rng.nextInt (3));
                p->resetMidiMapEntry (rng.nextInt (numParameters), MidiMapReset::unassign);
                // As with case 11, only i = 12 meets both conditions within 300 turns, so the
                // whole map is reset to its defaults once.
                if (i % 60 == 12) p->resetMidiMap (MidiMapReset::toDefault);
                MidiMap copy;
                p->copyMidiMap (copy);
                break;
            }
            default: break;
        }
    }

    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 50);
    EXPECT_FALSE (badSample);

    // After the races, the bank array must still match the bank index: program 5 is named for
    // whichever of the two written banks is current.
    const auto bankIndex = p->currentBank.load();
    ASSERT_TRUE (bankIndex == 0 || bankIndex == 2);
    EXPECT_EQ (recordText (p->bank[5].name), bankIndex == 0 ? "Misc 5" : "Lead 5") << "bank matches currentBank";
    EXPECT_GE (p->getCurrentProgram(), 0);
    EXPECT_LT (p->getCurrentProgram(), 128);
}

// What the program bar and the browser do, from the message thread, while MIDI program changes
// apply programs on the audio thread.
TEST_F (Stress, WindowProgramActionsRaceNothingWhileBlocksRender)
{
    writeBank (0, "Misc");
    writeBank (userBankIndex, "User");
    auto p = makeProcessor();
    // Prepared before the audio thread starts, unlike the first test.
    p->prepareToPlay (44100.0, 128);

    std::atomic<bool> stop { false }, badSample { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] { renderUntilStopped (*p, stop, blocks, badSample); });

    juce::Random rng (5);
    ProgramRecord imported;
    // One init program, applied again every tenth turn as an imported program.
    makeInitProgram (imported, 0);

    for (int i = 0; i < 200; ++i)
    {
        const auto n = rng.nextInt (128);

        // Ten actions in turn, each run 20 times.
        switch (i % 10)
        {
            case 0:  p->loadBank (rng.nextBool() ? 0 : userBankIndex); break;
            case 1:  p->selectProgram (n); nowMs += 300; break;
            case 2:  p->storeProgram (n, "Stored " + juce::String (i)); break;
            case 3:  p->swapUserPrograms (n, rng.nextInt (128)); break;
            case 4:  p->initUserProgram (n); break;
            case 5:  p->copyProgramToClipboard (n); p->pasteClipboard (rng.nextInt (128)); break;
            case 6:  p->bankProgramName (n); p->workingProgram (p->getCurrentProgram()); p->fillWorkingProgramName(); break;
            case 7:  p->applyProgram (imported); break;
            case 8:  p->getProgramName (n); p->setCurrentProgram (n); break;
            case 9:  p->loadBank (userBankIndex); p->overwriteCurrentBank ("Over " + juce::String (i)); break;
            default: break;
        }
    }

    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 50);
    EXPECT_FALSE (badSample);

    // Every write went through the array, so the array and the file it came from agree.
    juce::MemoryBlock file;
    // The saved file of the current bank is compared byte for byte with an image built from the
    // in-memory array.
    ASSERT_TRUE (tmp[bankFileNames[p->currentBank]].loadFileAsData (file));
    EXPECT_EQ (file, makeBankImage (p->bank));
}

TEST_F (Stress, AnOpenEditorAndItsTimersRaceNothingWhileBlocksRender)
{
    installFactoryBanks();
    auto p = makeProcessor();
    p->prepareToPlay (44100.0, 128);

    std::atomic<bool> stop { false }, badSample { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] { renderUntilStopped (*p, stop, blocks, badSample); });

    juce::Random rng (13);

    for (int opening = 0; opening < 4; ++opening)
    {
        // Each editor is destroyed at the end of its opening while blocks keep rendering, so
        // building and tearing down a window are raced four times.
        auto editor = std::make_unique<Zanthor_kyxAudioProcessorEditor> (*p);
        auto& surface = *static_cast<juce::AudioProcessorEditor&> (*editor).getChildComponent (0);

        for (int turn = 0; turn < 20; ++turn)
        {
            // The host moves a parameter, the user a control, a key sounds: then the window's
            // timers (poll, scope copy, keyboard) run against the blocks.
            p->params[rng.nextInt (numParameters)]->setValueNotifyingHost (rng.nextFloat());

            // Picks a random parameter's control by its id; a parameter whose control is not a
            // Slider is skipped.
            if (auto* slider = dynamic_cast<juce::Slider*> (surface.findChildWithID (parameterTable[rng.nextInt (numParameters)].id)))
                slider->setValue (rng.nextFloat(), juce::sendNotificationSync);

            p->keyboardState.noteOn (1, 48 + rng.nextInt (49), 0.8f);
            // Runs the message loop for 15 ms so the editor's timers fire while the key is down.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (15);
            p->keyboardState.allNotesOff (1);
        }
    }

    stop = true;
    audio.join();
    EXPECT_FALSE (badSample);
    EXPECT_GT (blocks.load(), 50);
}
