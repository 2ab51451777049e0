// zk-bench: fixed workloads through one or more VST2-compatible builds, loaded by the project's
// own host code and timed in interleaved rounds, so that every build meets the same moments of
// a shared machine. Prints medians: ns per voice-sample, idle and tail ns per sample, realtime
// factors, the time and resident memory each further instance takes, and each build's cost
// relative to the first one named.
//
//     zk-bench [--seconds S] [--rounds N] LIBRARY...
//     zk-bench --list LIBRARY...         the parameter names each build reports

#include "BenchWorkloads.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace
{
    const Workload workloads[] = {
        { "idle, 2 voices", 0, false, 2 },
        { "idle, 8 voices", 0, false, 8 },
        { "idle, 16 voices", 0, false, 16 },
        { "one note", 1, false, 16 },
        { "16-note chord", 16, false, 16 },
        { "stream of notes", 0, true, 16 },
        { "30 s after chord", 16, false, 16, 30.0 },
    };

    // Further instances created per round, all open at once while measured.
    constexpr int instancesPerRound = 8;

    const struct { Program program; const char* name; } programs[] = {
        { Program::defaults, "default program" },
        { Program::everyStageOn, "every stage on" },
    };

    struct Subject
    {
        juce::File library;
        juce::String label;
    };

    // ns per voice-sample, or per sample where no note is held.
    double costOf (const Workload& w, const Timing& t)
    {
        return 1e9 * t.cpuSeconds / (isPerSample (w) ? t.samples : t.voiceSamples);
    }

    double median (std::vector<double> x)
    {
        std::sort (x.begin(), x.end());
        const auto n = x.size();
        return n % 2 == 1 ? x[n / 2] : 0.5 * (x[n / 2 - 1] + x[n / 2]);
    }

    int usage()
    {
        std::fprintf (stderr, "usage: zk-bench [--seconds S] [--rounds N] [--list] LIBRARY...\n");
        return 2;
    }
}

int main (int argc, char** argv)
{
    double seconds = 10.0;
    int rounds = 5;
    bool list = false;
    std::vector<Subject> subjects;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--seconds" && i + 1 < argc)
            seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--rounds" && i + 1 < argc)
            rounds = juce::String (argv[++i]).getIntValue();
        else if (arg == "--list")
            list = true;
        else if (arg.startsWith ("--"))
            return usage();
        else
            subjects.push_back ({ juce::File::getCurrentWorkingDirectory().getChildFile (arg), {} });
    }

    if (subjects.empty() || seconds <= 0.0 || rounds < 1)
        return usage();

    for (auto& s : subjects)
    {
        juce::String error;
        const auto names = listParameters (s.library, error);
        if (error.isNotEmpty())
        {
            std::fprintf (stderr, "%s\n", error.toRawUTF8());
            return 1;
        }

        if (list)
            std::printf ("%s\n%s\n", s.library.getFullPathName().toRawUTF8(), names.toRawUTF8());

        auto plugin = loadVst2Plugin (s.library, error);
        s.label = plugin->getName();
    }

    if (list)
        return 0;

    // Columns go by number: two builds of one plug-in (before and after a change) share a name
    // and often a file name too.
    for (size_t s = 0; s < subjects.size(); ++s)
    {
        subjects[s].label = "[" + juce::String (s + 1) + "] " + subjects[s].label;
        std::printf ("%s: %s\n", subjects[s].label.toRawUTF8(), subjects[s].library.getFullPathName().toRawUTF8());
    }

    std::printf ("Side by side at %.0f Hz, blocks of %d, %.3g s per render, median of %d interleaved rounds.\n",
                 benchSampleRate, benchBlockSize, seconds, rounds);
    std::printf ("CPU: %s. Figures compare only within one run: load and clock speed of the machine change "
                 "between runs.\n", juce::SystemStats::getCpuModel().toRawUTF8());
    std::printf ("ns/voice = CPU ns per voice-sample: CPU time / (samples x notes held); ns/smp = CPU ns per\n"
                 "sample with no note held (idle: none played yet; after chord: 30 s after a 16-note chord was\n"
                 "released); RT = realtime factor; [n]/[1] = cost of build n relative to build 1.\n\n");

    // results[program][workload][subject] = one cost per round
    std::map<int, std::map<int, std::map<size_t, std::vector<double>>>> costs, realtime;
    std::map<size_t, std::vector<double>> createMs, createCpuMs, residentMb;

    for (int round = 0; round < rounds; ++round)
    {
        for (size_t s = 0; s < subjects.size(); ++s)
        {
            InstanceCost c;
            juce::String error;
            if (! measureInstances (subjects[s].library, instancesPerRound, c, error))
            {
                std::fprintf (stderr, "%s\n", error.toRawUTF8());
                return 1;
            }

            createMs[s].push_back (c.createMs);
            createCpuMs[s].push_back (c.createCpuMs);
            residentMb[s].push_back (c.residentMb);
        }

        for (int p = 0; p < (int) std::size (programs); ++p)
            for (int w = 0; w < (int) std::size (workloads); ++w)
                for (size_t s = 0; s < subjects.size(); ++s)
                {
                    Timing t;
                    juce::String error;
                    if (! timeRender (subjects[s].library, programs[p].program, workloads[w], seconds, t, error))
                    {
                        std::fprintf (stderr, "%s\n", error.toRawUTF8());
                        return 1;
                    }

                    costs[p][w][s].push_back (costOf (workloads[w], t));
                    realtime[p][w][s].push_back (t.samples / benchSampleRate / t.cpuSeconds);
                }
    }

    // One column per build: median cost and median realtime factor; then each build's cost
    // relative to the first build's (above 1: the first is faster).
    std::printf ("%-28s", "");
    for (auto& s : subjects)
        std::printf ("  %22s", s.label.substring (0, 22).toRawUTF8());
    for (size_t s = 1; s < subjects.size(); ++s)
        std::printf ("  %9s", ("[" + juce::String (s + 1) + "]/[1]").toRawUTF8());
    std::printf ("\n");

    for (int p = 0; p < (int) std::size (programs); ++p)
    {
        std::printf ("%s\n", programs[p].name);

        for (int w = 0; w < (int) std::size (workloads); ++w)
        {
            std::printf ("  %-17s %8s", workloads[w].name, isPerSample (workloads[w]) ? "ns/smp" : "ns/voice");

            std::vector<double> m;
            for (size_t s = 0; s < subjects.size(); ++s)
            {
                m.push_back (median (costs[p][w][s]));
                std::printf ("  %10.2f  RT x%-6.0f", m.back(), median (realtime[p][w][s]));
            }

            for (size_t s = 1; s < subjects.size(); ++s)
                std::printf ("  %9.2f", m[s] / m[0]);
            std::printf ("\n");
        }
    }

    // Instances: what each one beyond the first costs a process (wall time, so load shows).
    std::printf ("each further instance (%d open at once, default program)\n", instancesPerRound);
    const struct { const char* name; const char* unit; std::map<size_t, std::vector<double>>& values; } instanceRows[] = {
        { "time to create", "ms", createMs },
        { "  of it CPU time", "ms", createCpuMs },
        { "resident memory", "MB", residentMb },
    };
    for (auto& row : instanceRows)
    {
        std::printf ("  %-17s %8s", row.name, row.unit);
        std::vector<double> m;
        for (size_t s = 0; s < subjects.size(); ++s)
        {
            m.push_back (median (row.values[s]));
            std::printf ("  %10.2f  %9s", m.back(), "");
        }
        for (size_t s = 1; s < subjects.size(); ++s)
            std::printf ("  %9.2f", m[s] / m[0]);
        std::printf ("\n");
    }

    return 0;
}
