/*
 * Tests the text format that factory sounds are written in, and the path from that text to a bank
 * file. A line "Name: settings" makes a program, "@style: settings" makes a named set of settings,
 * and # starts a comment. Settings are id=value or @style, applied left to right over the table's
 * defaults. The tests cover that layering, the words some parameters take, the error for each kind
 * of mistake, the checks a factory bank must pass, the record stored for a program and the
 * building of a bank file.
 */
#include <FactoryBanks.h>
#include <SoundSource.h>
#include <gtest/gtest.h>

namespace
{
    // Reads the step a parsed program holds for the parameter with this id.
    int step (const SoundSource& s, const char* id)   { return s.steps[(size_t) paramIndexFromId (id)]; }

    // A source of `count` distinct programs, each setting one parameter away from its default.
    juce::String distinctPrograms (int count)
    {
        juce::String text;
        for (int i = 0; i < count; ++i)
            text << "P" << i << ": " << (i == 64 || i > 127 ? "noise=" + juce::String (i - 63) : "volume=" + juce::String (i)) << "\n";
        return text;
    }
}

TEST (SoundSource, UnsetParametersKeepTheirDefaults)
{
    const auto parsed = parseSoundSource ("Plain: volume=100\n");
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    ASSERT_EQ (parsed.programs.size(), 1u);

    auto expected = defaultSteps();
    // Volume is row 0, and every other step must keep its default.
    expected[0] = 100;
    EXPECT_EQ (parsed.programs[0].steps, expected);
    EXPECT_EQ (parsed.programs[0].name, "Plain");
    EXPECT_EQ (parsed.programs[0].line, 1);
}

TEST (SoundSource, StylesCarryOnlyWhatTheySetAndLaterItemsWin)
{
    // Mixed takes waveform1=pulse (step 2) and pw1=100 from @osc, then attack1=0 and decay1=60
    // from @env, and its own decay1=70 wins last. Nested gets pw1=90 because @both's own item
    // follows its styles. In Overridden, the later @osc replaces pw1=5. Style lines make no
    // programs, so only three come back.
    const auto parsed = parseSoundSource ("# two styles for two halves of a sound\n"
                                          "@osc: waveform1=pulse pw1=100\n"
                                          "@env: attack1=0 decay1=60   # a comment after settings\n"
                                          "@both: @osc @env pw1=90\n"
                                          "\n"
                                          "Mixed: @osc @env decay1=70\n"
                                          "Nested: @both\n"
                                          "Overridden: pw1=5 @osc\n");
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    ASSERT_EQ (parsed.programs.size(), 3u);

    const auto& mixed = parsed.programs[0];
    EXPECT_EQ (mixed.line, 6);
    EXPECT_EQ (step (mixed, "waveform1"), 2);
    EXPECT_EQ (step (mixed, "pw1"), 100);
    EXPECT_EQ (step (mixed, "attack1"), 0);
    EXPECT_EQ (step (mixed, "decay1"), 70);
    EXPECT_EQ (step (mixed, "volume"), parameterTable[0].defaultStep) << "a style leaves what it does not set";

    EXPECT_EQ (step (parsed.programs[1], "pw1"), 90);
    EXPECT_EQ (step (parsed.programs[1], "decay1"), 60);
    EXPECT_EQ (step (parsed.programs[2], "pw1"), 100) << "the style comes after pw1=5";
}

TEST (SoundSource, WordsNameTheStepsOfSwitchedParameters)
{
    // range1 and range2 run from -2oct at step 0 through 0oct at 2 to +2oct at 4. lfowave runs
    // from sine at 0 to sh at 5.
    struct Case { const char* id; const char* word; int step; };
    for (auto c : { Case { "waveform1", "off", 0 }, Case { "waveform2", "pulse", 2 }, Case { "range1", "-2oct", 0 },
                    Case { "range2", "+2oct", 4 }, Case { "range1", "0oct", 2 }, Case { "filtertype", "hp", 2 },
                    Case { "lfowave", "sine", 0 }, Case { "lfowave", "sh", 5 }, Case { "quality", "zdf", 2 },
                    Case { "synclfo", "on", 1 }, Case { "prsneq", "off", 0 } })
    {
        const auto parsed = parseSoundSource (juce::String ("X: ") + c.id + "=" + c.word);
        ASSERT_TRUE (parsed.ok()) << c.id << "=" << c.word << ": " << parsed.error;
        EXPECT_EQ (step (parsed.programs[0], c.id), c.step) << c.id << "=" << c.word;
    }

    // Only parameters with words accept them. The indexes just outside the table at either end, -1
    // and numParameters, also give -1.
    EXPECT_EQ (stepFromWord (paramIndexFromId ("volume"), "on"), -1) << "volume has no words";
    EXPECT_EQ (stepFromWord (-1, "on"), -1);
    EXPECT_EQ (stepFromWord (numParameters, "on"), -1);
}

TEST (SoundSource, MistakesAreReportedWithTheirLine)
{
    struct Case { const char* text; const char* expected; };
    for (auto c : { Case { "A: volume=1\nB volume=2", "line 2: expected 'Name: settings'" },
                    Case { "A: volum=3", "unknown parameter 'volum'" },
                    Case { "A: volume=128", "volume=128 is above its largest step 127" },
                    Case { "A: waveform1=3", "waveform1=3 is above its largest step 2" },
                    Case { "A: volume=-1", "'-1' is no value of volume" },
                    Case { "A: volume=", "'' is no value of volume" },
                    Case { "A: volume=1000", "'1000' is no value of volume" },
                    Case { "A: volume=loud", "'loud' is no value of volume" },
                    Case { "A: waveform1=sine", "'sine' is no value of waveform1" },
                    Case { "A: volume 3", "expected id=value or @style, found 'volume'" },
                    Case { "A: =3", "expected id=value or @style, found '=3'" },
                    Case { "A: @nothing", "unknown style '@nothing'" },
                    Case { "@s: volume=1\n@s: volume=2", "line 2: style '@s' is defined twice" },
                    Case { "@bad style: volume=1", "is no style name" },
                    Case { ": volume=1", "a program needs a name" },
                    Case { "A: volume=1\nA: volume=2", "line 2: the name 'A' is used twice" },
                    Case { "Fifteen Letters: volume=1", "is longer than 14 characters" },
                    Case { "Caf\xc3\xa9: volume=1", "outside printable ASCII" } })
    {
        // Read as UTF-8, so the last case arrives as one character outside printable ASCII.
        const auto parsed = parseSoundSource (juce::String::fromUTF8 (c.text));
        EXPECT_FALSE (parsed.ok()) << c.text;
        // Any error discards every program, not just the faulty one.
        EXPECT_TRUE (parsed.programs.empty()) << c.text;
        EXPECT_TRUE (parsed.error.contains (c.expected)) << c.text << " gave: " << parsed.error;
    }
}

TEST (SoundSource, AFactoryBankHoldsExactly128DistinctRealPrograms)
{
    // An empty string means the set passes; otherwise the text names the problem.
    EXPECT_EQ (checkFactoryPrograms (parseSoundSource (distinctPrograms (128)).programs), "");

    EXPECT_TRUE (checkFactoryPrograms (parseSoundSource (distinctPrograms (127)).programs).contains ("127 programs"));
    EXPECT_TRUE (checkFactoryPrograms (parseSoundSource (distinctPrograms (129)).programs).contains ("129 programs"));

    // Copy sets volume=5 exactly as P5 does, and the message names both programs.
    auto same = parseSoundSource (distinctPrograms (127) + "Copy: volume=5\n").programs;
    const auto sameProblem = checkFactoryPrograms (same);
    EXPECT_TRUE (sameProblem.contains ("'Copy' sounds exactly like 'P5'")) << sameProblem;

    // Setting a parameter to its default is setting nothing.
    auto init = parseSoundSource (distinctPrograms (127) + "Blank: volume=64\n").programs;
    const auto initProblem = checkFactoryPrograms (init);
    EXPECT_TRUE (initProblem.contains ("'Blank' sets nothing")) << initProblem;
}

TEST (SoundSource, AFactoryRecordIsWhatStoringTheSoundWrites)
{
    // The record keeps the parsed steps as they are. It takes every normalised value from an init
    // program made with the same second argument.
    const auto sound = parseSoundSource ("Glass Bell: waveform1=pulse volume=100 boost=3").programs.at (0);
    ProgramRecord record;
    makeFactoryRecord (sound, 5, record);

    ProgramRecord init;
    makeInitProgram (init, 5);

    EXPECT_EQ (record.magic, programMagic);
    EXPECT_EQ (record.version, programVersion);
    EXPECT_EQ (recordText (record.name), "Glass Bell");
    EXPECT_EQ (recordText (record.secondName), "Glass Bell");
    // Both name fields carry the program's name, and the category is fixed text.
    EXPECT_EQ (recordText (record.category), "Instrument|Synth");

    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_STREQ (record.params[i].id, parameterTable[i].id);
        EXPECT_EQ (record.params[i].value, sound.steps[(size_t) i]);
        EXPECT_EQ (record.params[i].normalised, init.params[i].normalised) << "stored programs keep it";
    }
    // Slots past the table's rows stay without an id.
    for (int i = numParameters; i < programSlotCount; ++i)
        EXPECT_EQ (record.params[i].id[0], 0);
}

TEST (SoundSource, ABankThatCannotBeBuiltNamesItsFileAndProblem)
{
    // A file that does not exist gives an error and an empty image.
    const auto missing = buildFactoryBank (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                               .getNonexistentChildFile ("zk-no-bank", ".txt"));
    EXPECT_TRUE (missing.error.contains ("no such file")) << missing.error;
    EXPECT_EQ (missing.image.getSize(), 0u);

    juce::TemporaryFile source (".txt");
    // Three programs build nothing, and the error names both the file and the count. With 128
    // distinct programs the image is exactly bankFileSize bytes.
    ASSERT_TRUE (source.getFile().replaceWithText (distinctPrograms (3)));
    const auto small = buildFactoryBank (source.getFile());
    EXPECT_TRUE (small.error.contains (source.getFile().getFileName())) << small.error;
    EXPECT_TRUE (small.error.contains ("3 programs")) << small.error;
    EXPECT_EQ (small.image.getSize(), 0u);

    ASSERT_TRUE (source.getFile().replaceWithText (distinctPrograms (128)));
    const auto built = buildFactoryBank (source.getFile());
    EXPECT_EQ (built.error, "");
    EXPECT_EQ (built.image.getSize(), bankFileSize);
}
