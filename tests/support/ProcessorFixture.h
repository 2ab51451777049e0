#pragma once

#include "TempFolder.h"
#include <core/PluginProcessor.h>
#include <gtest/gtest.h>
#include <atomic>
#include <vector>

// The lines a processor logs, from whichever thread logs them.
struct RecordedLog
{
    void add (const juce::String& line)    { const juce::ScopedLock sl (lock); lines.add (line); }
    juce::StringArray get() const          { const juce::ScopedLock sl (lock); return lines; }

private:
    juce::CriticalSection lock;
    juce::StringArray lines;
};

// Counts what the processor tells its host.
struct HostSpy final : juce::AudioProcessorListener
{
    std::vector<std::pair<int, float>> parameterChanges;
    int displayUpdates = 0;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { parameterChanges.emplace_back (index, value); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++displayUpdates; }
};

// A processor on a temporary data folder, with a clock the test moves and a recorded log.
struct ProcessorFixture : testing::Test
{
    TempFolder tmp;
    RecordedLog log;
    FactoryBankArchive factoryBanks;   // none unless a test gives the processor some
    std::atomic<juce::int64> nowMs { 1000000 };   // read by blocks on other threads too
    // What the processor tells a VST3 host's program list: none unless a test listens.
    std::function<void (Steinberg::FUnknown*, int)> programListNotice;

    juce::String dataFolder() const { return tmp.folder.getFullPathName() + "/"; }

    std::unique_ptr<Zanthor_kyxAudioProcessor> makeProcessor (juce::String folder = {})
    {
        CoreServices services { folder.isEmpty() ? dataFolder() : folder, [this] { return nowMs.load(); },
                                [this] (const juce::String& line) { log.add (line); } };
        services.factoryBanks = factoryBanks;
        services.notifyProgramListChange = programListNotice;
        return std::make_unique<Zanthor_kyxAudioProcessor> (std::move (services));
    }

    // Copies the seven factory bank files into the data folder, as the install step does.
    void installFactoryBanks()
    {
        const auto banks = juce::File (ZK_SOURCE_DIR).getChildFile ("resources/banks");

        for (int i = 0; i < userBankIndex; ++i)
            ASSERT_TRUE (banks.getChildFile (bankFileNames[i]).copyFileTo (tmp[bankFileNames[i]])) << bankFileNames[i];
    }

    // Writes a bank file of init programs where program n is named `name n` and, when given,
    // has parameter `index` at `step`.
    void writeBank (int bankIndex, const juce::String& name, int index = -1, int step = 0)
    {
        std::vector<ProgramRecord> records (bankProgramCount);

        for (int n = 0; n < bankProgramCount; ++n)
        {
            makeInitProgram (records[(size_t) n], n);
            setRecordText (records[(size_t) n].name, name + " " + juce::String (n));

            if (index >= 0)
                records[(size_t) n].params[index].value = step;
        }

        ASSERT_EQ (saveBankFile (tmp[bankFileNames[bankIndex]], true, records.data()), BankSaveResult::written);
    }

    // A copy of bank file `bankIndex` under a name so long that no temporary file fits beside it:
    // it reads as a bank but cannot be replaced, whoever runs the test.
    juce::String unreplaceableCopyOf (int bankIndex)
    {
        const auto copy = tmp[juce::String::repeatedString ("x", 240) + ".ZanthorBank"];
        EXPECT_TRUE (tmp[bankFileNames[bankIndex]].copyFileTo (copy));
        return copy.getFullPathName();
    }

    static std::vector<juce::String> warningTexts (Zanthor_kyxAudioProcessor& p)
    {
        std::vector<juce::String> texts;
        for (const auto& warning : p.takePendingWarnings())
            texts.push_back (warning.text);
        return texts;
    }

    static int step (Zanthor_kyxAudioProcessor& p, int index) { return p.params[index]->getIntValue(); }

    static void render (Zanthor_kyxAudioProcessor& p, juce::MidiBuffer midi, std::vector<float>* left = nullptr,
                        int numSamples = 512, std::vector<float>* right = nullptr)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        p.processBlock (buffer, midi);

        if (left != nullptr)  left->assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples);
        if (right != nullptr) right->assign (buffer.getReadPointer (1), buffer.getReadPointer (1) + numSamples);
    }

    static juce::MidiBuffer midiOf (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
    {
        juce::MidiBuffer midi;
        for (const auto& e : events)
            midi.addEvent (e.first, e.second);
        return midi;
    }
};
