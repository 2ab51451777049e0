/*
 * Tests parseHostOptions. Each bad command line must leave ok() false with an error that contains
 * a given phrase. A full command line must set every field, resolving relative paths against a
 * fixed working folder, and a minimal one must leave the defaults in place.
 */
#include <HostOptions.h>

#include <gtest/gtest.h>

namespace
{
    ParsedHostOptions parse (std::initializer_list<const char*> args)
    {
        juce::StringArray a;

        for (auto* s : args)
            a.add (s);

        // The working folder is fixed, so relative arguments resolve under /tmp/cwd while absolute
        // ones stay as given.
        return parseHostOptions (a, juce::File ("/tmp/cwd"));
    }
}

TEST (HostOptions, BadCommandLinesNameTheProblem)
{
    // Messages are matched as substrings, so "--after: -1 is outside" passes whatever range the
    // parser names after it.
    const struct { std::initializer_list<const char*> args; const char* message; } cases[] = {
        { {}, "--plugin is required" },
        { { "--zoom", "2" }, "--plugin is required" },
        { { "--plugin" }, "--plugin needs a value" },
        { { "--plugin", "p.vst3", "--bogus" }, "unknown option '--bogus'" },
        { { "--plugin", "p.vst3", "stray" }, "unknown option 'stray'" },
        { { "--plugin", "p.vst3", "--zoom", "5" }, "--zoom: 5 is outside 0..4" },
        { { "--plugin", "p.vst3", "--zoom", "1.5" }, "--zoom: '1.5' is not a whole number" },
        { { "--plugin", "p.vst3", "--after", "-1" }, "--after: -1 is outside" },
        { { "--plugin", "p.vst3", "--cpu-report", "0" }, "--cpu-report: 0 is outside 1..3600" },
        { { "--plugin", "p.vst3", "--cpu-report", "ten" }, "--cpu-report: 'ten' is not a number" },
        { { "--plugin", "p.vst3", "--cpu-report" }, "--cpu-report needs a value" },
        { { "--plugin", "p.vst3", "--midi" }, "--midi needs a value" },
        { { "--plugin", "p.vst3", "--midi-loop" }, "--midi-loop needs --midi" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parse (c.args);
        EXPECT_FALSE (parsed.ok()) << c.message;
        // The failure output shows the full error next to the phrase that was wanted.
        EXPECT_TRUE (parsed.error.contains (c.message)) << "got: " << parsed.error << "\nwanted: " << c.message;
    }
}

TEST (HostOptions, GoodCommandLineSetsEveryField)
{
    // --cpu-report takes a fraction here (2.5), whereas --zoom accepts only whole numbers. The
    // last three options take no value.
    const auto parsed = parse ({ "--plugin", "build/p.so", "--zoom", "0", "--screenshot", "/abs/s.png", "--after", "500",
                                 "--cpu-report", "2.5", "--midi", "song.mid", "--midi-loop", "--print-parameters",
                                 "--no-editor" });
    ASSERT_TRUE (parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ (o.plugin, juce::File ("/tmp/cwd/build/p.so"));
    EXPECT_EQ (o.zoom, 0);
    EXPECT_EQ (o.screenshot, juce::File ("/abs/s.png"));
    EXPECT_EQ (o.afterMs, 500);
    EXPECT_EQ (o.cpuReportSeconds, 2.5);
    EXPECT_EQ (o.midiFile, juce::File ("/tmp/cwd/song.mid"));
    EXPECT_TRUE (o.midiLoop);
    EXPECT_TRUE (o.printParameters);
    EXPECT_TRUE (o.noEditor);

    const auto plain = parse ({ "--plugin", "p.vst3" });
    ASSERT_TRUE (plain.ok());
    // With only --plugin given, zoom stays at -1 and cpuReportSeconds at 0.
    EXPECT_EQ (plain.options.zoom, -1) << "the window size setting is left alone";
    EXPECT_EQ (plain.options.cpuReportSeconds, 0.0);
    EXPECT_FALSE (plain.options.midiLoop || plain.options.printParameters || plain.options.noEditor);
}
