// Prints how every program of the factory bank sources measures through the standard phrase:
//   zk_bank_report <source folder> [bank index]
// peak and tail levels in dBFS, how long the sound lasts, where its spectrum sits, and a mark
// where the bank check would fail.

#include "FactoryBanks.h"
#include "ProgramRender.h"
#include <juce_dsp/juce_dsp.h>
#include <cmath>
#include <cstdio>

namespace
{
    // One rate for every render and for every conversion from samples to seconds and from bins to
    // Hz.
    constexpr double rate = 44100.0;

    // A zero or negative level maps to -200, so log10 is never called on zero; the printed tail
    // level is clamped to -99.9.
    double dB (float x)   { return x > 0.0f ? 20.0 * std::log10 (x) : -200.0; }

    // Seconds from the start until the output last exceeds peak - 40 dB.
    double soundingTime (const std::vector<float>& y, float peak)
    {
        // Scans backwards from the end against 1% of the peak, which is -40 dB. At 44100 Hz, a
        // last loud sample at index 88200 gives 2.00 s. With a zero peak every sample is zero, so
        // the result is 0.
        for (size_t i = y.size(); i-- > 0;)
            if (std::abs (y[i]) > peak * 0.01f)
                return (double) i / rate;
        return 0.0;
    }

    // Spectral centroid and strongest frequency of the first 8192 samples after the onset.
    std::pair<double, double> spectrum (const std::vector<float>& y, float peak)
    {
        // 2^13 = 8192 samples, so each bin is 44100 / 8192 ≈ 5.38 Hz wide.
        constexpr int order = 13, size = 1 << order;
        size_t onset = 0;
        // The onset is the first sample within 40 dB of the peak; when none is, the onset equals
        // the size and the window stays all zero.
        while (onset < y.size() && std::abs (y[onset]) < peak * 0.01f)
            ++onset;

        // JUCE's frequency-only transform works in place and needs twice the FFT size in floats.
        std::vector<float> data (2 * size, 0.0f);
        // A Hann window is applied; when fewer than 8192 samples follow the onset, the rest stays
        // zero.
        for (int i = 0; i < size && onset + (size_t) i < y.size(); ++i)
            data[(size_t) i] = y[onset + (size_t) i] * (0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / size));

        juce::dsp::FFT fft (order);
        fft.performFrequencyOnlyForwardTransform (data.data());

        double weighted = 0, total = 0, best = 0;
        int bestBin = 0;
        // Bin 0 (DC) is skipped, and the loop stops below the Nyquist bin.
        for (int k = 1; k < size / 2; ++k)
        {
            const double mag = data[(size_t) k];
            weighted += mag * k;
            total += mag;
            if (mag > best) { best = mag; bestBin = k; }
        }
        const double binHz = rate / size;
        // The centroid is the magnitude-weighted mean bin times the bin width: all energy in bin
        // 100 gives both values as ≈ 538 Hz. Silence gives a centroid of 0.
        return { total > 0 ? weighted / total * binHz : 0.0, bestBin * binHz };
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf (stderr, "usage: zk_bank_report <source folder> [bank index]\n");
        return 2;
    }

    const juce::File sourceDir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // atoi returns 0 for non-numeric text, which selects bank 0; -1 means every bank, and an index
    // past the last bank reports nothing.
    const int only = argc == 3 ? std::atoi (argv[2]) : -1;

    for (int b = 0; b < factoryBankCount; ++b)
    {
        if (only >= 0 && b != only)
            continue;

        const auto parsed = parseSoundSource (sourceDir.getChildFile (factoryBankSourceFiles[b]).loadFileAsString());
        // A bank whose source fails to parse is skipped with its error, and the other banks are
        // still reported.
        if (! parsed.ok())
        {
            std::fprintf (stderr, "%s: %s\n", factoryBankSourceFiles[b], parsed.error.toRawUTF8());
            continue;
        }

        const auto phrase = standardPhrase (b);
        // One renderer per bank, reused for each of its programs.
        ProgramRenderer renderer (rate);
        for (size_t n = 0; n < parsed.programs.size(); ++n)
        {
            ProgramRecord record;
            makeFactoryRecord (parsed.programs[n], (int) n, record);
            std::vector<float> out;
            const auto m = renderer.render (record, phrase, &out);
            // Drones and programs with a voltype step above 0 may ring past the tail window
            // without being marked.
            const bool tailAllowed = parsed.programs[n].name.containsIgnoreCase ("drone")
                                     || parsed.programs[n].steps[(size_t) paramIndexFromId ("voltype")] > 0;
            // Only the first mark that applies is shown: NAN, then CLIP at 0 dBFS or above, QUIET
            // at -40 dB or below, and TAIL above -60 dB.
            const char* mark = ! m.finite ? "NAN"
                             : m.peak >= 1.0f ? "CLIP"
                             : dB (m.peak) <= -40.0 ? "QUIET"
                             : (! tailAllowed && dB (m.tailPeak) > -60.0) ? "TAIL" : "";
            const auto [centroid, strongest] = spectrum (out, m.peak);
            std::printf ("%d %3d %-15s peak %6.1f tail %6.1f  len %5.2f  centroid %6.0f  strongest %6.0f %s\n",
                         b, (int) n, parsed.programs[n].name.toRawUTF8(), dB (m.peak),
                         std::max (-99.9, dB (m.tailPeak)), soundingTime (out, m.peak), centroid, strongest, mark);
            // Each line is flushed as soon as it is printed, so results appear while later
            // programs are still rendering.
            std::fflush (stdout);
        }
    }
    return 0;
}
