#include <support/ProcessorFixture.h>
#include <thread>

// What the processor tells its host, by the framework client that hosts it. The VST3 client holds
// parameter notifications sent off its message thread until the end of the next block, and drops
// those sent during a state restore.
namespace
{
    using WrapperType = juce::AudioProcessor::WrapperType;

    struct HostedProcessor : ProcessorFixture
    {
        std::unique_ptr<Zanthor_kyxAudioProcessor> makeHostedProcessor (WrapperType type)
        {
            juce::AudioProcessor::setTypeOfNextNewPlugin (type);
            auto p = makeProcessor();
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
            p->prepareToPlay (44100, 512);
            return p;
        }

        // A saved sound unlike any program: every parameter one step off its default where it can be.
        juce::MemoryBlock savedState()
        {
            auto p = makeProcessor();

            for (int i = 0; i < numParameters; ++i)
            {
                const auto& row = parameterTable[i];
                p->params[i]->setValue (valueFromStep (row.max, row.defaultStep < row.max ? row.defaultStep + 1 : row.defaultStep - 1));
            }

            juce::MemoryBlock state;
            p->getStateInformation (state);
            return state;
        }
    };

    using HostNotices = HostedProcessor;
}

TEST_F (HostNotices, TheFirstBlockAfterARestoreTellsAVst3HostTheRestoredValues)
{
    writeBank (0, "Bank", paramIndexFromId ("filterfreq"), 3);
    const auto state = savedState();

    struct Case { WrapperType type; bool reported; };
    for (auto c : { Case { juce::AudioProcessor::wrapperType_VST3, true }, Case { juce::AudioProcessor::wrapperType_VST, false } })
    {
        SCOPED_TRACE (juce::AudioProcessor::getWrapperTypeDescription (c.type));
        auto p = makeHostedProcessor (c.type);
        HostSpy spy;
        p->addListener (&spy);

        // As a host reopening a project: its remembered program first, then the saved state.
        nowMs += 1000;
        p->setCurrentProgram (5);
        p->setStateInformation (state.getData(), (int) state.getSize());
        spy.parameterChanges.clear();

        render (*p, {});
        const auto firstBlock = spy.parameterChanges;
        render (*p, {});

        if (c.reported)
        {
            ASSERT_EQ (firstBlock.size(), (size_t) numParameters);

            for (auto [index, value] : firstBlock)
                EXPECT_EQ (value, p->params[index]->getValue()) << parameterTable[index].id;

            EXPECT_EQ (spy.parameterChanges.size(), firstBlock.size()) << "once only";
        }
        else
        {
            EXPECT_TRUE (spy.parameterChanges.empty()) << "a VST2 host takes notifications as they come";
        }

        p->removeListener (&spy);
    }
}

TEST_F (HostNotices, ProgramChangesReachTheHostsProgramList)
{
    installFactoryBanks();
    std::vector<std::pair<Steinberg::FUnknown*, int>> notices;
    programListNotice = [&] (Steinberg::FUnknown* handler, int program) { notices.emplace_back (handler, program); };
    int componentHandler = 0;
    auto* const handler = reinterpret_cast<Steinberg::FUnknown*> (&componentHandler);

    struct Case
    {
        const char* what;
        WrapperType type;
        std::function<void (Zanthor_kyxAudioProcessor&)> change;
        int notifiedProgram;   // -1: the host's program list is not told
        bool displayUpdated;
    };

    const auto vst3 = juce::AudioProcessor::wrapperType_VST3, vst2 = juce::AudioProcessor::wrapperType_VST;

    const Case cases[] = {
        { "the window's program step", vst3, [] (auto& p) { p.selectProgram (7); }, 7, true },
        { "a bank loaded in the window", vst3, [] (auto& p) { p.loadBank (1); }, 0, true },
        { "a bank loaded in the window", vst2, [] (auto& p) { p.loadBank (1); }, -1, true },
        { "a program stored by the window", vst3, [] (auto& p) { p.loadBank (userBankIndex); p.storeProgram (9, "Mine"); }, 9, true },
        { "a MIDI program change", vst3, [] (auto& p) { render (p, midiOf ({ { juce::MidiMessage::programChange (1, 12), 0 } })); }, 12, true },
        { "the host's own program change", vst3, [] (auto& p) { p.setCurrentProgram (7); }, 7, true },
        { "the host's own program change", vst2, [] (auto& p) { p.setCurrentProgram (7); }, -1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.what) + " in " + juce::AudioProcessor::getWrapperTypeDescription (c.type));
        auto p = makeHostedProcessor (c.type);

        // The VST3 client hands over the host's handler; the VST2 client has none to give.
        if (c.type == vst3)
            p->setIComponentHandler (handler);

        HostSpy spy;
        p->addListener (&spy);
        notices.clear();

        c.change (*p);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        if (c.notifiedProgram >= 0)
        {
            ASSERT_FALSE (notices.empty());
            EXPECT_EQ (notices.back(), std::make_pair (handler, c.notifiedProgram));
        }
        else
        {
            EXPECT_TRUE (notices.empty());
        }

        EXPECT_EQ (spy.displayUpdates > 0, c.displayUpdated);
        p->removeListener (&spy);
    }
}

TEST_F (HostNotices, TheWindowsProgramStepTellsTheValuesBeforeTheProgram)
{
    // A host that marks its preset as edited when values change clears the mark when it hears of
    // the program; told the other way round, it shows the program just chosen as edited.
    installFactoryBanks();
    HostSpy spy;
    std::vector<size_t> valuesBeforeNotice;
    programListNotice = [&] (Steinberg::FUnknown*, int) { valuesBeforeNotice.push_back (spy.parameterChanges.size()); };
    int componentHandler = 0;
    auto p = makeHostedProcessor (juce::AudioProcessor::wrapperType_VST3);
    p->setIComponentHandler (reinterpret_cast<Steinberg::FUnknown*> (&componentHandler));
    p->addListener (&spy);

    p->selectProgram (7);

    ASSERT_EQ (valuesBeforeNotice.size(), 1u);
    EXPECT_GT (valuesBeforeNotice[0], 0u);
    EXPECT_EQ (valuesBeforeNotice[0], spy.parameterChanges.size()) << "no value after the program";
    p->removeListener (&spy);
}

TEST_F (HostNotices, AVst3HostsProgramGoesInWithTheNextBlockAndIsAnnouncedFromTheMessageThread)
{
    // A VST3 host may send, with the next block, values it held before it chose the program: the
    // program goes in after them. Off its message thread the VST3 client does not take values into
    // its own copy, from which a host told of a program reads them again: the notice waits for the
    // message thread, and for a block, which a host reopening a project does not run between the
    // program it remembers and the restore.
    installFactoryBanks();
    constexpr int chosen = 33;   // a factory program whose Frequency differs from the first's
    HostSpy spy;
    std::vector<size_t> valuesBeforeNotice;
    programListNotice = [&] (Steinberg::FUnknown*, int program) { valuesBeforeNotice.push_back (program == chosen ? spy.parameterChanges.size() : 0); };
    int componentHandler = 0;
    const auto frequency = paramIndexFromId ("filterfreq");
    const auto programsFrequency = [&]
    {
        auto reference = makeHostedProcessor (juce::AudioProcessor::wrapperType_VST3);
        reference->setCurrentProgram (chosen);   // on the message thread: at once
        return reference->params[frequency]->getIntValue();
    }();

    struct Case { const char* what; bool restoreBeforeBlock, restoreAfterBlock, editAfterChoice; };
    for (auto c : { Case { "nothing in between", false, false, false },
                    Case { "a restore before the block", true, false, false },
                    Case { "a restore before the message thread ran", false, true, false },
                    Case { "the host's own edit after its choice", false, false, true } })
    {
        SCOPED_TRACE (c.what);
        auto p = makeHostedProcessor (juce::AudioProcessor::wrapperType_VST3);
        juce::MemoryBlock state;
        p->getStateInformation (state);
        p->setIComponentHandler (reinterpret_cast<Steinberg::FUnknown*> (&componentHandler));
        p->addListener (&spy);
        spy = {};
        valuesBeforeNotice.clear();
        const auto restore = [&] { p->setStateInformation (state.getData(), (int) state.getSize()); };
        const auto before = p->params[frequency]->getIntValue();
        const auto resonance = paramIndexFromId ("filterrez");
        render (*p, {});
        spy = {};
        ASSERT_NE (before, programsFrequency);

        std::thread ([&]
        {
            p->setCurrentProgram (chosen);

            if (c.editAfterChoice)
                p->params[resonance]->setValue (valueFromStep (parameterTable[resonance].max, 99));
        }).join();
        EXPECT_EQ (p->getCurrentProgram(), chosen);
        juce::MemoryBlock taken;
        p->getStateInformation (taken);
        EXPECT_EQ (p->params[frequency]->getIntValue(), before) << "a state taken meanwhile changes no value";
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_TRUE (spy.parameterChanges.empty() && spy.displayUpdates == 0) << "nothing before a block";

        if (c.restoreBeforeBlock)
            restore();

        // The host's value from before its program, sent with the block.
        p->params[frequency]->setValue (valueFromStep (parameterTable[frequency].max, before));
        const auto beforeBlock = spy.parameterChanges.size();
        render (*p, {});
        EXPECT_EQ (p->params[frequency]->getIntValue(), c.restoreBeforeBlock ? before : programsFrequency);

        if (c.editAfterChoice)
            EXPECT_EQ (p->params[resonance]->getIntValue(), 99);
        EXPECT_EQ (spy.parameterChanges.size() - beforeBlock, (size_t) numParameters) << "the block reports every value";

        if (c.restoreAfterBlock)
            restore();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        if (c.restoreBeforeBlock || c.restoreAfterBlock)
        {
            EXPECT_TRUE (valuesBeforeNotice.empty()) << "the restore told the host itself";
        }
        else
        {
            ASSERT_EQ (valuesBeforeNotice.size(), 1u);
            EXPECT_EQ (valuesBeforeNotice[0], 2 * (size_t) numParameters) << "every value again, then the program";
            EXPECT_EQ (valuesBeforeNotice[0], spy.parameterChanges.size()) << "no value after the program";
            EXPECT_GT (spy.displayUpdates, 0);
        }

        p->removeListener (&spy);
    }
}

TEST_F (HostNotices, AVst3HostsProgramChoiceOnTheMessageThreadIsAnsweredAfterTheHostsCall)
{
    // Ardour holds a lock while it chooses a program that its answer to a program notice takes
    // again: a notice from inside the call would never return.
    installFactoryBanks();
    int noticesDuringCall = -1, componentHandler = 0;
    std::vector<int> notices;
    programListNotice = [&] (Steinberg::FUnknown*, int program) { notices.push_back (program); };
    auto p = makeHostedProcessor (juce::AudioProcessor::wrapperType_VST3);
    p->setIComponentHandler (reinterpret_cast<Steinberg::FUnknown*> (&componentHandler));
    HostSpy spy;
    p->addListener (&spy);

    p->setCurrentProgram (33);
    noticesDuringCall = (int) notices.size();
    EXPECT_EQ (spy.displayUpdates, 0);
    EXPECT_EQ (noticesDuringCall, 0);
    EXPECT_FALSE (spy.parameterChanges.empty()) << "the values at once, on the message thread";

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (notices, std::vector<int> { 33 });
    EXPECT_GT (spy.displayUpdates, 0);
    p->removeListener (&spy);
}
