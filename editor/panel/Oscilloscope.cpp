#include "MainSection.h"

MainSection::Oscilloscope::Oscilloscope()
    : juce::AudioVisualiserComponent (1)
{
    setSamplesPerBlock (samplesPerColumn);
    setBufferSize (columns);
    setColours (juce::Colour (0x00ffffff), juce::Colour (0xffffff00));
    setAlpha (0.5f);

    // No repaint timer of its own: show() repaints when the trace changes.
    setRepaintRate (0);
}

void MainSection::Oscilloscope::show (const juce::AudioBuffer<float>& samples)
{
    const auto count = samples.getNumSamples();
    const auto range = samples.hasBeenCleared() ? juce::Range<float>() : samples.findMinMax (0, 0, count);
    const bool wasFlat = flatSamples >= samplesToFlat;

    // The run of samples that stay within one hair's breadth, ended by any sample outside it.
    const auto low = juce::jmin (flatRange.getStart(), range.getStart());
    const auto high = juce::jmax (flatRange.getEnd(), range.getEnd());

    if (flatSamples > 0 && high - low <= flatTolerance)
    {
        flatRange = { low, high };
        flatSamples = juce::jmin (samplesToFlat, flatSamples + count);
    }
    else if (range.getLength() <= flatTolerance)
    {
        flatRange = range;
        flatSamples = juce::jmin (samplesToFlat, count);
    }
    else
    {
        flatSamples = 0;
    }

    pushBuffer (samples);

    // Once every column shows the same flat line, more of it changes nothing on screen.
    if (! (wasFlat && flatSamples >= samplesToFlat))
        repaint();
}
