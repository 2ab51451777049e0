/*
 * Measures VST2 libraries through LoadedPlugin for the bench. timeRender loads a fresh instance,
 * sets its program, builds every block's MIDI beforehand with NotePlan, renders the settle blocks
 * untimed and then times the rest with the thread's CPU clock. applyProgram sets steps on the
 * plug-in whose name equals PluginIdentity::name and sets named values on any other plug-in.
 * measureInstances keeps one instance open, adds further ones and reports median creation times
 * and resident-memory growth read from /proc. listParameters prints each parameter's index, name
 * and text.
 */
#include "BenchWorkloads.h"

#include <core/PluginIdentity.h>
#include <params/ParameterTable.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include <unistd.h>

namespace
{
    struct NamedValue
    {
        const char* name;
        float value;
    };

    // The peer's nearest every-stage-on setting, found by the parameter names it reports: its
    // steepest filter with resonance and envelope, LFO to pitch and filter, reverb in the place of
    // the echo and distortion in the place of the boost (it has no separate noise source).
    const NamedValue peerEveryStageOn[] = {
        { "filter_slope", 1.0f }, { "filter_resonance", 0.5f }, { "filter_env_amount", 0.7f },
        { "lfo_freq", 0.3f }, { "freq_mod_amount", 0.6f }, { "filter_mod_amount", 0.8f },
        { "reverb_wet", 0.5f }, { "reverb_roomsize", 0.6f }, { "distortion_crunch", 0.5f }
    };

    // Counts only the calling thread, which makes the process calls. Work the plug-in does on
    // other threads, and time spent waiting, is left out.
    double threadSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + 1e-9 * (double) t.tv_nsec;
    }

    // The plug-in is told apart from others only by the name it reports.
    bool isZanthor (LoadedPlugin& plugin)
    {
        return plugin.getName() == PluginIdentity::name;
    }

    // With max 127, step 40 sends 40.5 / 127, about 0.319. Times 127 that is 40.5, which truncates
    // to 40.
    void setStep (LoadedPlugin& plugin, const char* id, int step)
    {
        const auto index = paramIndexFromId (id);
        // The middle of the step's range of values, so that the plug-in's truncation lands on it.
        plugin.setParameter (index, ((float) step + 0.5f) / (float) parameterTable[index].max);
    }

    // Any other plug-in keeps its voice setting. Under defaults it is left untouched. Under
    // everyStageOn each listed value goes to every parameter whose reported name matches exactly,
    // and names it lacks are skipped silently.
    void applyProgram (LoadedPlugin& plugin, Program program, const Workload& workload)
    {
        if (isZanthor (plugin))
        {
            setStep (plugin, "maxvoices", workload.voiceSetting);

            if (program == Program::everyStageOn)
            {
                const struct { const char* id; int step; } steps[] = {
                    { "quality", 2 }, { "noise", 40 }, { "waveform2", 2 }, { "lfopitch", 30 }, { "lfofilter", 90 },
                    { "voltype", 90 }, { "boost", 80 }, { "prsneq", 1 }, { "sustain1", 127 }
                };
                for (auto s : steps)
                    setStep (plugin, s.id, s.step);
            }
            // Returning here keeps the name-based values below off this plug-in.
            return;
        }

        if (program == Program::everyStageOn)
            for (auto v : peerEveryStageOn)
                for (int i = 0; i < plugin.getNumParameters(); ++i)
                    if (plugin.getParameterName (i) == v.name)
                        plugin.setParameter (i, v.value);
    }

    // Note-ons and note-offs of one block, and the notes held over it.
    class NotePlan
    {
    public:
        // Only a reference is kept, so the Workload must outlive the plan.
        explicit NotePlan (const Workload& w) : workload (w) {}

        // Fills midi with the events for samples [start, start + length), placed relative to
        // start. Returns the number of notes held, summed over the block's samples.
        int64_t fill (juce::MidiBuffer& midi, int64_t start, int length)
        {
            // Cleared so that a buffer can be filled again without keeping old events.
            midi.clear();
            int64_t heldSamples = 0;

            if (workload.chordNotes > 0)
            {
                // Only the block starting at 0 sends the chord. Its notes are 36, 39, 42 and so
                // on, so 16 notes reach 81.
                if (start == 0)
                    for (int i = 0; i < workload.chordNotes; ++i)
                        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * i, (juce::uint8) 100), 0);

                // A released chord adds no held samples, so its timed span is costed per sample.
                // The note-off goes into the one block holding sample 48000: with blocks of 256
                // that is the block starting at 47872, at offset 128.
                if (workload.tailSeconds > 0.0)
                {
                    // Held for the first second, then released.
                    if (start <= (int64_t) benchSampleRate && (int64_t) benchSampleRate < start + length)
                        for (int i = 0; i < workload.chordNotes; ++i)
                            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + 3 * i), (int) ((int64_t) benchSampleRate - start));
                }
                else
                {
                    // A held chord counts every sample, including those of settle blocks: 16 notes
                    // over 256 samples add 4096.
                    heldSamples += (int64_t) workload.chordNotes * length;
                }
            }

            if (workload.stream)
            {
                // Note k starts at k x spacing and ends one second later.
                constexpr int64_t spacing = 3000, duration = 48000;
                // Each sample is visited so that note-ons and note-offs land exactly on multiples
                // of spacing. At 48 kHz, 3000 samples apart means 16 notes a second.
                for (auto t = start; t < start + length; ++t)
                {
                    if (t % spacing == 0)
                        midi.addEvent (juce::MidiMessage::noteOn (1, pitch (t / spacing), (juce::uint8) 100), (int) (t - start));
                    // Note k ends at k x 3000 + 48000. pitch recomputes its pitch, so the note-off
                    // names the same key as the note-on.
                    if (t >= duration && (t - duration) % spacing == 0)
                        midi.addEvent (juce::MidiMessage::noteOff (1, pitch ((t - duration) / spacing)), (int) (t - start));

                    // At t = 60000, 21 notes have started and 5 have ended, so 16 are held.
                    const auto started = t / spacing + 1;
                    const auto ended = t >= duration ? (t - duration) / spacing + 1 : 0;
                    heldSamples += started - ended;
                }
            }

            return heldSamples;
        }

    private:
        // Steps seven semitones at a time modulo 48, so pitches stay within 36 to 83; k = 7 gives
        // 37. Since 7 and 48 share no factor, any 48 consecutive notes differ in pitch, so the 16
        // held at once never share a key.
        static int pitch (int64_t k)    { return 36 + (int) ((k * 7) % 48); }

        const Workload& workload;
    };
}

bool timeRender (const juce::File& library, Program program, const Workload& workload, double seconds,
                 Timing& timing, juce::String& error)
{
    auto plugin = loadVst2Plugin (library, error);
    if (plugin == nullptr)
        return false;

    plugin->prepare (benchSampleRate, benchBlockSize);
    applyProgram (*plugin, program, workload);

    // One buffer is reused for every block and never read back: only the time spent matters.
    juce::AudioBuffer<float> buffer (plugin->getNumOutputChannels(), benchBlockSize);
    NotePlan plan (workload);

    // One second untimed: ramps settle, and a stream reaches its sixteen held notes; a tail
    // follows the released chord untimed for its seconds. The MIDI of every block is made
    // beforehand so that only the plug-in's own work is timed.
    const auto settleBlocks = (int) ((1.0 + workload.tailSeconds) * benchSampleRate / benchBlockSize);
    // With a 30 s tail the settle span is 31 x 48000 / 256 = 5812.5, truncated to 5812 blocks. Ten
    // timed seconds give 1875 blocks.
    const auto timedBlocks = (int) (seconds * benchSampleRate / benchBlockSize);
    // Every block's MIDI exists at once, for example 2062 buffers for 1 s of settling plus 10 s
    // timed.
    std::vector<juce::MidiBuffer> blocks ((size_t) (settleBlocks + timedBlocks));
    // Reset so that voiceSamples adds up from zero.
    timing = {};

    for (size_t b = 0; b < blocks.size(); ++b)
    {
        // Every block is filled in order, settle blocks included, but only timed blocks add their
        // held samples.
        const auto held = plan.fill (blocks[b], (int64_t) b * benchBlockSize, benchBlockSize);
        if (b >= (size_t) settleBlocks)
            timing.voiceSamples += (double) held;
    }

    for (int b = 0; b < settleBlocks; ++b)
        plugin->process (buffer, blocks[(size_t) b]);

    // Only the timed process calls lie between the two clock readings.
    const auto before = threadSeconds();
    for (int b = settleBlocks; b < settleBlocks + timedBlocks; ++b)
        plugin->process (buffer, blocks[(size_t) b]);
    timing.cpuSeconds = threadSeconds() - before;
    // Like voiceSamples, samples counts timed blocks only, so costs divide timed work by timed
    // samples.
    timing.samples = (double) timedBlocks * benchBlockSize;

    return true;
}

namespace
{
    // The second field of /proc/self/statm is resident pages; times the page size, it is given in
    // MiB. A missing file or a failed parse gives 0.
    double residentMegabytes()
    {
        long pages = 0, resident = 0;
        if (auto* f = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (f, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose (f);
        }
        return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
    }
}

bool measureInstances (const juce::File& library, int count, InstanceCost& cost, juce::String& error)
{
    // The first instance loads the library and whatever a process sets up once.
    auto first = loadVst2Plugin (library, error);
    if (first == nullptr)
        return false;
    first->prepare (benchSampleRate, benchBlockSize);

    juce::AudioBuffer<float> buffer (first->getNumOutputChannels(), benchBlockSize);
    const juce::MidiBuffer noMidi;
    // Processing one block through the first instance pays for one-time setup in the library and
    // the process before anything is measured.
    first->process (buffer, noMidi);

    // Holding every instance here keeps all of them open until the final memory reading; they are
    // released on return.
    std::vector<std::unique_ptr<LoadedPlugin>> further;
    std::vector<double> createMs, createCpuMs;
    // Read after the first instance is set up, so its memory is not counted.
    const auto before = residentMegabytes();

    for (int i = 0; i < count; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto startCpu = threadSeconds();
        auto plugin = loadVst2Plugin (library, error);
        // Returns without filling cost; instances already created are released as further goes out
        // of scope.
        if (plugin == nullptr)
            return false;
        plugin->prepare (benchSampleRate, benchBlockSize);
        // CPU and wall time cover loading and prepare only, and stop before the first process
        // call.
        createCpuMs.push_back (1e3 * (threadSeconds() - startCpu));
        createMs.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());

        // Each new instance renders a block of silence before memory is read.
        plugin->process (buffer, noMidi);
        further.push_back (std::move (plugin));
    }

    // An average, not a median: 40 MB of growth over 8 instances gives 5 MB each.
    cost.residentMb = (residentMegabytes() - before) / count;
    std::sort (createMs.begin(), createMs.end());
    std::sort (createCpuMs.begin(), createCpuMs.end());
    // For an even count this takes the upper middle value: with 8 values, index 4.
    cost.createMs = createMs[createMs.size() / 2];
    cost.createCpuMs = createCpuMs[createCpuMs.size() / 2];
    return true;
}

// Returns empty text, with the loader's error, when loading fails.
juce::String listParameters (const juce::File& library, juce::String& error)
{
    auto plugin = loadVst2Plugin (library, error);
    if (plugin == nullptr)
        return {};

    juce::String text;
    for (int i = 0; i < plugin->getNumParameters(); ++i)
        text << i << " " << plugin->getParameterName (i) << " = " << plugin->getParameterText (i) << "\n";
    return text;
}
