/*
 * Computes how many samples a plan needs and runs it. Parameters are pushed first, and tempo
 * events are split out from the rest of the MIDI. Blocks of at most blockSize samples then go to
 * the target and on to the sink, each ending early at the next tempo change. The peak and sample
 * count are gathered as blocks pass, and a refused block ends the run unfinished.
 */
#include "RenderSession.h"

#include <algorithm>
#include <cmath>

juce::int64 renderLength (const std::vector<TimedMidi>& events, double sampleRate, double tailSeconds)
{
    // The +1 counts the last event's own sample, and the tail rounds to the nearest sample. For
    // example, no events with a 2 s tail at 48000 Hz gives 0 + 96000 samples.
    const juce::int64 last = events.empty() ? 0 : events.back().samplePosition + 1;
    return last + (juce::int64) std::floor (tailSeconds * sampleRate + 0.5);
}

RenderStats renderPlan (RenderTarget& target, const RenderPlan& plan, const BlockSink& sink)
{
    for (const auto& [index, step] : plan.parameters)
        target.setParameter (index, step);

    std::vector<std::pair<juce::int64, double>> tempoChanges;
    std::vector<const TimedMidi*> midiEvents;
    for (const auto& e : plan.events)
    {
        if (! e.message.isTempoMetaEvent())
            midiEvents.push_back (&e);
        else if (! plan.fixedTempoBpm && e.message.getTempoSecondsPerQuarterNote() > 0.0)
            // A broken file may claim any tempo; keep it where the LFO sync stays meaningful.
            tempoChanges.emplace_back (e.samplePosition, juce::jlimit (10.0, 1000.0, 60.0 / e.message.getTempoSecondsPerQuarterNote()));
    }

    RenderStats stats;
    double tempo = plan.fixedTempoBpm.value_or (120.0);
    const int blockSize = std::max (1, plan.blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    size_t nextTempo = 0, nextMidi = 0;

    for (juce::int64 pos = 0; pos < plan.totalSamples;)
    {
        while (nextTempo < tempoChanges.size() && tempoChanges[nextTempo].first <= pos)
            tempo = tempoChanges[nextTempo++].second;

        // For example, with pos 0, blockSize 512 and a tempo change at sample 300, the block
        // covers 0..300. The next block starts at 300 with the new tempo already applied by the
        // loop above.
        juce::int64 end = std::min (pos + blockSize, plan.totalSamples);
        if (nextTempo < tempoChanges.size())
            end = std::min (end, tempoChanges[nextTempo].first);

        midi.clear();
        // Events are given offsets relative to the block start, and every event before the block
        // end is consumed exactly once.
        for (; nextMidi < midiEvents.size() && midiEvents[nextMidi]->samplePosition < end; ++nextMidi)
            midi.addEvent (midiEvents[nextMidi]->message, (int) (midiEvents[nextMidi]->samplePosition - pos));

        const int n = (int) (end - pos);
        buffer.setSize (2, n, false, false, true);
        target.renderBlock (buffer, midi, tempo);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            stats.peak = std::max (stats.peak, buffer.getMagnitude (ch, 0, n));

        if (! sink (buffer))
            return stats;
        stats.samplesRendered += n;
        pos = end;
    }

    stats.finished = true;
    return stats;
}
