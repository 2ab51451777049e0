#pragma once

#include <tools/pluginhost/LoadedPlugin.h>

#include <juce_core/juce_core.h>

// What one timed render plays. Every render runs at 48 kHz in blocks of 256 on a fresh instance.
struct Workload
{
    const char* name;
    int chordNotes;      // notes held from before the timed span to its end
    bool stream;         // overlapping notes: a new one every 1/16 s, each held for 1 s (16 held)
    int voiceSetting;    // Zanthor-kyx's voice-count step; other plug-ins keep their own setting
    // Above 0: the chord is released before the timed span, which starts this many seconds later.
    double tailSeconds = 0.0;
};

// Costs per sample rather than per voice-sample: no note is held while it is timed.
inline bool isPerSample (const Workload& w)     { return (w.chordNotes == 0 && ! w.stream) || w.tailSeconds > 0.0; }

// How every plug-in is set up before its render.
enum class Program
{
    defaults,       // as the plug-in starts
    everyStageOn    // best filter, noise, LFO to pitch and filter, echo, boost, presence
};

struct Timing
{
    double cpuSeconds = 0.0;     // thread CPU time spent inside the plug-in's process calls
    double samples = 0.0;
    double voiceSamples = 0.0;   // samples times notes held, summed over the timed span
};

constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 256;

// Loads the library afresh, sets the program, lets it settle untimed, then times `seconds` of
// the workload. Returns false with a message when the library cannot be loaded.
bool timeRender (const juce::File& library, Program program, const Workload& workload, double seconds,
                 Timing& timing, juce::String& error);

struct InstanceCost
{
    double createMs = 0.0;          // median wall time from the entry point to ready to play
    double createCpuMs = 0.0;       // the same in CPU time of the creating thread: load shows less
    double residentMb = 0.0;        // growth of the process's resident memory per instance
};

// Keeps one instance of the library open, then creates `count` further ones as a host does
// (entry point, open, sample rate, block size, resume) with the default program, renders one
// block of silence through each, and measures them while all are open.
bool measureInstances (const juce::File& library, int count, InstanceCost& cost, juce::String& error);

// The parameter names a library reports, one per line.
juce::String listParameters (const juce::File& library, juce::String& error);
