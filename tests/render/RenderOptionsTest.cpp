/*
 * Exercises parseRenderOptions, which turns the render tool's arguments into a ParsedOptions
 * carrying either the options or one error text, with relative paths resolved against the given
 * folder. A table of bad lines pins each error's wording. Other tests check a full good line, the
 * defaults, the help flags and the column layout of renderUsage's text.
 */
#include <RenderOptions.h>

#include <params/ParameterTable.h>

#include <gtest/gtest.h>
#include <set>

namespace
{

ParsedOptions parse (std::initializer_list<const char*> args)
{
    juce::StringArray a;
    for (auto* s : args)
        a.add (s);
    // Relative paths such as song.mid must come back under /tmp/cwd, while an absolute one such as
    // /abs/x.wav is kept as given.
    return parseRenderOptions (a, juce::File ("/tmp/cwd"));
}

} // namespace

TEST (RenderOptions, BadCommandLinesNameTheProblem)
{
    // The table fixes the rules: each single-value option may appear once and bounds are
    // inclusive. Parameter ids are case-sensitive, and a step must be a whole number within that
    // parameter's own range. --bank needs --program, and --program-file excludes both --bank and
    // --plugin.
    struct Case { std::initializer_list<const char*> args; const char* message; };
    // Messages are matched as substrings, so a case can pin only part of one. 99999999999
    // overflows an int and so counts as not a whole number, as does an empty step, while an empty
    // id breaks the ID=STEP form itself.
    const Case cases[] = {
        { { "--bogus", "--out", "a.wav" }, "unknown option '--bogus'" },
        { { "--out", "a.wav", "stray" }, "unexpected argument 'stray'" },
        { { "--rate", "48000" }, "--out FILE.wav is required" },
        { { "--out" }, "--out needs a value" },
        { { "--rate", "44100", "--rate", "48000", "--out", "a.wav" }, "--rate is given more than once" },
        { { "--out", "a.wav", "--out", "b.wav" }, "--out is given more than once" },
        { { "--midi", "--out", "a.wav" }, "--midi needs a value" },
        { { "--rate", "44k", "--out", "a.wav" }, "--rate: '44k' is not a number" },
        { { "--rate", "8000", "--out", "a.wav" }, "--rate: 8000 is outside" },
        { { "--rate", "nan", "--out", "a.wav" }, "is not a number" },
        { { "--tempo", "0", "--out", "a.wav" }, "--tempo: 0 is outside" },
        { { "--tail", "-1", "--out", "a.wav" }, "--tail: -1 is outside" },
        { { "--tail", "61", "--out", "a.wav" }, "--tail: 61 is outside" },
        { { "--param", "volume", "--out", "a.wav" }, "expected ID=STEP, got 'volume'" },
        { { "--param", "=3", "--out", "a.wav" }, "expected ID=STEP" },
        { { "--param", "nosuch=3", "--out", "a.wav" }, "unknown parameter id 'nosuch'" },
        { { "--param", "Volume=3", "--out", "a.wav" }, "unknown parameter id 'Volume'" },
        { { "--param", "volume=128", "--out", "a.wav" }, "step 128 is outside 0..127" },
        { { "--param", "waveform1=3", "--out", "a.wav" }, "step 3 is outside 0..2" },
        { { "--param", "volume=-1", "--out", "a.wav" }, "step -1 is outside 0..127" },
        { { "--param", "volume=1.5", "--out", "a.wav" }, "step '1.5' is not a whole number" },
        { { "--param", "volume=", "--out", "a.wav" }, "step '' is not a whole number" },
        { { "--param", "volume=99999999999", "--out", "a.wav" }, "is not a whole number" },
        { { "--block", "0", "--out", "a.wav" }, "--block: 0 is outside 1..65536" },
        { { "--program", "128", "--bank", "b", "--out", "a.wav" }, "--program: 128 is outside 0..127" },
        { { "--bank", "b.ZanthorBank", "--out", "a.wav" }, "--bank and --program go together" },
        { { "--program", "3", "--out", "a.wav" }, "--bank and --program go together" },
        { { "--bank", "b", "--program", "1", "--program-file", "p", "--out", "a.wav" }, "exclude each other" },
        { { "--plugin", "x.vst3", "--program-file", "p", "--out", "a.wav" }, "not with --plugin" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parse (c.args);
        EXPECT_FALSE (parsed.ok()) << c.message;
        EXPECT_TRUE (parsed.error.contains (c.message)) << "got: " << parsed.error << "\nwanted: " << c.message;
    }
}

TEST (RenderOptions, GoodCommandLineSetsEveryField)
{
    // volume is set twice and both pairs are kept in command-line order, giving three pairs; a
    // tail of 0 is accepted though -1 is not.
    const auto parsed = parse ({ "--midi", "song.mid", "--rate", "48000", "--param", "volume=0", "--param", "boost=127",
                                 "--param", "volume=90", "--tempo", "96.5", "--tail", "0", "--out", "out/x.wav" });
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    ASSERT_TRUE (o.midiFile.has_value());
    EXPECT_EQ (*o.midiFile, juce::File ("/tmp/cwd/song.mid"));
    EXPECT_EQ (o.sampleRate, 48000.0);
    const std::vector<std::pair<int, int>> expected { { paramIndexFromId ("volume"), 0 },
                                                      { paramIndexFromId ("boost"), 127 },
                                                      { paramIndexFromId ("volume"), 90 } };
    EXPECT_EQ (o.parameters, expected);
    EXPECT_EQ (o.tempoBpm, 96.5);
    EXPECT_EQ (o.tailSeconds, 0.0);
    EXPECT_EQ (o.output, juce::File ("/tmp/cwd/out/x.wav"));
}

TEST (RenderOptions, BlockSizeAndProgramSources)
{
    auto parsed = parse ({ "--block", "64", "--bank", "b.ZanthorBank", "--program", "127", "--out", "x.wav" });
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    EXPECT_EQ (parsed.options.blockSize, 64);
    EXPECT_EQ (parsed.options.bankFile, juce::File ("/tmp/cwd/b.ZanthorBank"));
    EXPECT_EQ (parsed.options.program, 127);

    parsed = parse ({ "--program-file", "p.ZanthorProgram", "--out", "x.wav" });
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    EXPECT_EQ (parsed.options.programFile, juce::File ("/tmp/cwd/p.ZanthorProgram"));
    // Without --block the block size is 512.
    EXPECT_EQ (parsed.options.blockSize, 512);
}

TEST (RenderOptions, DefaultsPlayTheDemoAndFollowTheFileTempo)
{
    const auto parsed = parse ({ "--out", "/abs/x.wav" });
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    EXPECT_FALSE (parsed.options.midiFile.has_value());
    // Without --midi or --tempo both fields stay empty, and the sample rate falls back to 44100.
    EXPECT_FALSE (parsed.options.tempoBpm.has_value());
    EXPECT_EQ (parsed.options.sampleRate, 44100.0);
    EXPECT_TRUE (parsed.options.parameters.empty());
    EXPECT_EQ (parsed.options.output, juce::File ("/abs/x.wav"));
}

TEST (RenderOptions, HelpNeedsNoOutput)
{
    for (auto* flag : { "--help", "-h" })
    {
        // A help flag alone parses, although --out is otherwise required.
        const auto parsed = parse ({ flag });
        EXPECT_TRUE (parsed.ok()) << flag;
        EXPECT_TRUE (parsed.options.showHelp) << flag;
    }
    EXPECT_TRUE (renderUsage().contains ("--param ID=STEP"));
}

TEST (RenderOptions, EveryHelpTextStartsInOneColumnClearOfItsOption)
{
    std::set<int> columns;

    for (const auto& line : juce::StringArray::fromLines (renderUsage()))
    {
        if (! line.startsWith ("  -"))
            continue;

        // Searching from index 2 skips the line's own two leading spaces. A result of -1, when no
        // two-space gap separates the option from its help, fails the assertion.
        auto column = line.indexOf (2, "  ");
        ASSERT_GT (column, 2) << "the option runs into its help: " << line;

        // Step over the rest of the gap so that column lands on the first character of the help
        // text.
        while (line[column] == ' ')
            ++column;

        columns.insert (column);
    }

    // One distinct column means every help text lines up, whatever the length of its option.
    EXPECT_EQ (columns.size(), 1u);
}
