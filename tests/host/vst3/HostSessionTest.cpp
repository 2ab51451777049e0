#include <host/HostFixture.h>
#include <vst3/Vst3Session.h>

#include <params/ParameterTable.h>
#include <tools/pluginhost/PluginState.h>

#include <cmath>

// The VST3 build in a session as a DAW runs it: every call from the host's own thread, none from
// the plug-in's message thread, so whatever the plug-in tells the host arrives as output values
// at the end of a processed block, and the host writes those back as it does with any change
// that the plug-in reports.
namespace
{
    using namespace Steinberg;

    // Two factory programs of bank 0 that differ from each other and from the defaults.
    constexpr int rememberedProgram = 32, laterProgram = 33;

    std::unique_ptr<Vst3Session> openSession()
    {
        std::string error;
        auto session = Vst3Session::open (vst3Build.path, error);
        EXPECT_NE (session, nullptr) << error;
        return session;
    }

    struct SavedSound
    {
        int program = -1;
        std::vector<int> steps;
    };

    SavedSound soundIn (const std::vector<char>& state)
    {
        SavedSound sound;
        const auto xml = PluginState::processorXml (juce::MemoryBlock (state.data(), state.size()));

        if (xml == nullptr)
            return sound;

        if (auto* program = xml->getChildByName ("PROGRAM"))
            sound.program = program->getIntAttribute ("NUMBER", -1);

        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            sound.steps.push_back (param->getIntAttribute ("ValueMidi", -1));

        return sound;
    }

    // The host takes what the plug-in reported as the parameters' values and hands them back, as
    // Ardour does; a reported program number it takes as no program change of its own.
    void writeBack (Vst3Session& session, const std::map<Vst::ParamID, double>& reported)
    {
        for (auto [id, value] : reported)
            if (id != session.programParameter())
                session.setParameter (id, value);

        session.process();
    }
}

TEST (Vst3Session, AReopenedProjectKeepsItsSoundWhateverProgramTheHostRemembers)
{
    TempHome home;
    const auto frequency = paramIndexFromId ("filterfreq");

    struct Case
    {
        const char* what;
        std::function<void (Vst3Session&)> afterTheHostsProgram;
    };

    const Case cases[] = {
        { "a knob moved by the host", [frequency] (Vst3Session& s) { s.setParameter (s.parameterId (frequency), 0.5); } },
        { "a later program", [] (Vst3Session& s) { s.chooseProgram (laterProgram); } },
        { "nothing", [] (Vst3Session&) {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<char> saved;

        {
            auto session = openSession();
            ASSERT_NE (session, nullptr);
            session->process();
            session->chooseProgram (rememberedProgram);
            session->process();
            c.afterTheHostsProgram (*session);
            session->process();
            saved = session->state();
        }

        const auto expected = soundIn (saved);
        ASSERT_EQ (expected.steps.size(), (size_t) numParameters);

        // Reopening: the host applies the program it remembers, then restores the saved state.
        auto session = openSession();
        ASSERT_NE (session, nullptr);
        session->process();
        session->chooseProgram (rememberedProgram);
        session->restore (saved);
        const auto reported = session->process();

        for (int i = 0; i < numParameters; ++i)
        {
            const auto value = reported.find (session->parameterId (i));

            if (value != reported.end())
                EXPECT_EQ (stepFromValue (parameterTable[i].max, (float) value->second), expected.steps[(size_t) i])
                    << parameterTable[i].id << " reported after the restore";
        }

        writeBack (*session, reported);
        const auto reopened = soundIn (session->state());
        EXPECT_EQ (reopened.program, expected.program);
        EXPECT_EQ (reopened.steps, expected.steps);
    }
}

TEST (Vst3Session, AProgramTheHostChoosesKeepsItsSoundWhenTheHostRereadsTheController)
{
    TempHome home;

    struct Case
    {
        const char* what;
        std::function<void (Vst3Session&)> afterChoosing, afterTheBlock;
    };

    // A busy host may read the values again before it has written the block's reports back to
    // the controller.
    const Case cases[] = {
        { "right after choosing", [] (Vst3Session& s) { s.rereadController(); }, [] (Vst3Session&) {} },
        { "when the plug-in asks", [] (Vst3Session&) {}, [] (Vst3Session& s) { s.answerValueRestarts (300); } },
    };

    for (auto program : { rememberedProgram, laterProgram })
    {
        SavedSound expected;

        {
            auto reference = openSession();
            ASSERT_NE (reference, nullptr);
            reference->chooseProgram (program);
            reference->process();
            reference->process();
            expected = soundIn (reference->state());
            ASSERT_EQ (expected.program, program);
        }

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + ", program " + juce::String (program));
            auto session = openSession();
            ASSERT_NE (session, nullptr);
            session->process();

            session->chooseProgram (program);
            c.afterChoosing (*session);
            session->process();
            c.afterTheBlock (*session);
            session->process();
            EXPECT_EQ (soundIn (session->state()).steps, expected.steps);
        }
    }
}
