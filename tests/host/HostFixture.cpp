/*
 * Gives each test its own HOME and renders audio through a loaded plug-in, then measures what came
 * out. TempHome points HOME at a new temporary folder before any plug-in loads. The data folder is
 * derived from HOME, so it lands there too. On request it also writes bank 0 full of init
 * programs. Its destructor puts HOME back and deletes the folder. render cuts a list of timed MIDI
 * messages into host-sized blocks and collects both channels; peak, rms and estimatePitch then
 * read sample ranges of the result.
 */
#include "HostFixture.h"
#include <core/BankFile.h>

#include <cmath>
#include <cstdlib>

// oldHome is read before setenv changes HOME, so the destructor can put back the caller's value.
TempHome::TempHome (BankZero bankZero)
    : home (juce::File::createTempFile ("home")), oldHome (std::getenv ("HOME"))
{
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // Cleared so the data folder follows HOME alone, which is what dataFolder's path under .config
    // assumes.
    unsetenv ("XDG_CONFIG_HOME");
    if (! hostOnDesktop)
    {
        // Without DISPLAY the plug-ins' toolkit connects to ":0" when a server runs there, and a
        // server that stops ends the test with it. A display name without a number reaches none.
        setenv ("DISPLAY", "headless", 1);
        // Cleared with DISPLAY so the plug-in cannot reach the developer's session display through
        // Wayland either.
        unsetenv ("WAYLAND_DISPLAY");
    }

    // The bank is written before any plug-in is loaded, so it is already in place as bank 0 when
    // the first instance starts. Every one of the bankProgramCount slots gets its own init
    // program.
    if (bankZero == BankZero::initPrograms)
    {
        std::vector<ProgramRecord> init ((size_t) bankProgramCount);

        for (int n = 0; n < bankProgramCount; ++n)
            makeInitProgram (init[(size_t) n], n);

        saveBankFile (dataFolder().getChildFile (bankFileNames[0]), true, init.data());
    }
}

TempHome::~TempHome()
{
    setenv ("HOME", oldHome.toRawUTF8(), 1);
    // HOME is restored before the folder is deleted, so nothing is left pointing at a path that is
    // gone.
    home.deleteRecursively();
}

juce::File TempHome::dataFolder() const    { return home.getChildFile (".config/Orvalis/Zanthor-kyx"); }

// EXPECT rather than ASSERT, so the loader's error is attached to the failure while the null is
// still handed back for the test to assert on.
std::unique_ptr<LoadedPlugin> HostTest::load()
{
    juce::String error;
    auto plugin = loadPlugin (juce::File (GetParam().path), error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// A single buffer of blockSize is reused, and each pass wraps only its first n samples, so the
// last block is short. For example, 1000 samples in blocks of 256 gives 256, 256, 256 and 232. An
// event at 600 falls into the third block (start 512) at offset 88. Events outside [0,
// totalSamples) are never sent. Channels 0 and 1 are both read, so the plug-in must have at least
// two outputs.
Render render (LoadedPlugin& plugin, const std::vector<NoteEvent>& events, int totalSamples, int blockSize)
{
    Render out;
    juce::AudioBuffer<float> buffer (plugin.getNumOutputChannels(), blockSize);

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const int n = std::min (blockSize, totalSamples - start);
        juce::MidiBuffer midi;
        for (auto& e : events)
            if (e.sample >= start && e.sample < start + n)
                midi.addEvent (e.message, e.sample - start);

        // Wraps the shared channel pointers with length n without copying them, so process sees
        // exactly this block's length.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), n);
        plugin.process (block, midi);
        out.left.insert (out.left.end(), block.getReadPointer (0), block.getReadPointer (0) + n);
        out.right.insert (out.right.end(), block.getReadPointer (1), block.getReadPointer (1) + n);
    }
    return out;
}

float peak (const std::vector<float>& s, size_t from, size_t to)
{
    float p = 0;
    // The loop also stops at s.size(), so a `to` past the end only shortens the range; an empty
    // range gives 0.
    for (auto i = from; i < to && i < s.size(); ++i)
        p = std::max (p, std::abs (s[i]));
    return p;
}

float rms (const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0;
    for (auto i = from; i < to; ++i)
        sum += (double) s[i] * s[i];
    // A reversed or empty range skips the loop and returns 0. Unlike peak, `to` is not clamped, so
    // the caller must keep it within s.
    return to > from ? (float) std::sqrt (sum / (double) (to - from)) : 0.0f;
}

double estimatePitch (const std::vector<float>& s, size_t from, size_t to, double sampleRate)
{
    auto correlation = [&] (size_t lag)
    {
        double sum = 0;
        for (auto i = from; i + lag < to; ++i)
            sum += (double) s[i] * s[i + lag];
        // The sum is divided by the number of products taken, so long lags are not scaled down
        // merely for having fewer terms.
        return sum / (double) (to - from - lag);
    };

    // At 48 kHz, lags run from 24 samples (2 kHz) to 1200 samples (40 Hz). r is sized one past
    // maxLag so the peak test below can read r[lag + 1].
    const auto minLag = (size_t) (sampleRate / 2000.0), maxLag = (size_t) (sampleRate / 40.0);
    std::vector<double> r (maxLag + 2);
    for (auto lag = minLag; lag <= maxLag + 1; ++lag)
        r[lag] = correlation (lag);

    // The first peak that comes close to the best one is the period (later peaks are its
    // multiples); a parabola through it refines the lag between samples.
    double best = 0;
    for (auto lag = minLag + 1; lag <= maxLag; ++lag)
        best = std::max (best, r[lag]);

    for (auto lag = minLag + 1; lag <= maxLag; ++lag)
    {
        // The first local maximum within 90 % of the best is taken. At 48 kHz a 130.9 Hz tone
        // peaks near lag 366.7 and again near 733; the first peak wins.
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
        {
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double denom = a - 2 * b + c;
            // This is the vertex of the parabola through the three points. With a = 0.8, b = 1, c
            // = 0.9: denom = -0.3 and shift = 0.167, so the period is lag + 0.167. A flat top
            // makes denom 0 and leaves the lag unchanged.
            const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0.0;
            return sampleRate / ((double) lag + shift);
        }
    }
    // Reached only when no lag in the range passes the test.
    return 0;
}
