/*
 * Plays a stored program through the audio processor offline and measures the output.
 * standardPhrase gives the notes to play for a bank. render turns them into MIDI, runs the
 * processor block by block, and records the peak of the whole output and the peak of a window from
 * 10 to 10.5 seconds after the last note-off. A ProgramRenderer owns one processor, prepared once
 * with its own temporary data folder. render makes a fresh synth each time, so programs can be
 * rendered one after another on the same renderer.
 */
#include "ProgramRender.h"

#include <core/PluginProcessor.h>
#include <algorithm>
#include <cmath>

namespace
{
    constexpr double tailStart = 10.0;   // seconds after the last note-off
    constexpr double tailEnd   = 10.5;
    constexpr int blockSize    = 64;
    constexpr int drumBank     = 6;
    constexpr int bassBank     = 1;
}

std::vector<PhraseNote> standardPhrase (int bankIndex)
{
    if (bankIndex == drumBank)
        return { { 0.0, 0.1, 60, 110 } };

    // The bass bank plays two octaves lower, so the chord 60, 64, 67 becomes 36, 40, 43.
    const int shift = bankIndex == bassBank ? -24 : 0;

    // A rising arpeggio and then a one-second chord from 1.0 s, so the last note-off comes at 2.0
    // s.
    std::vector<PhraseNote> phrase { { 0.00, 0.25, 60, 100 },
                                     { 0.30, 0.35, 64, 90 },
                                     { 0.60, 0.30, 67, 110 },
                                     { 1.00, 1.00, 60, 100 },
                                     { 1.00, 1.00, 64, 100 },
                                     { 1.00, 1.00, 67, 100 } };
    for (auto& n : phrase)
        n.note += shift;
    return phrase;
}

std::vector<int> appliedSteps (const ProgramRecord& record)
{
    std::vector<int> steps ((size_t) numParameters);
    // Parameters absent from the record keep their table defaults. Slots whose id names no
    // parameter are skipped, and a later slot with the same id overwrites an earlier one.
    for (int i = 0; i < numParameters; ++i)
        steps[(size_t) i] = parameterTable[i].defaultStep;

    for (const auto& slot : record.params)
    {
        const int index = paramIndexFromId (recordText (slot.id));
        if (index >= 0)
            steps[(size_t) index] = slot.value;
    }
    return steps;
}

ProgramRenderer::ProgramRenderer (double rate)
    : sampleRate (rate),
      dataFolder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("zk-bank-render-" + juce::Uuid().toString()))
{
    // The folder name carries a fresh Uuid, so renderers running at the same time do not share
    // files.
    dataFolder.createDirectory();
    processor = std::make_unique<Zanthor_kyxAudioProcessor> (
        CoreServices { dataFolder.getFullPathName() + "/", [] { return juce::Time::currentTimeMillis(); }, nullptr });
    processor->prepareToPlay (sampleRate, blockSize);
}

ProgramRenderer::~ProgramRenderer()
{
    // The processor is destroyed before its data folder is removed, so it never outlives the
    // folder it was given.
    processor.reset();
    dataFolder.deleteRecursively();
}

RenderMeasure ProgramRenderer::render (const ProgramRecord& record, const std::vector<PhraseNote>& phrase,
                                       std::vector<float>* capture)
{
    // A fresh engine, so that nothing of the previous program (voices, echo) is heard.
    processor->createSynth ((float) sampleRate);
    processor->applyProgram (record);

    juce::MidiBuffer midi;
    double lastOff = 0.0;
    for (const auto& n : phrase)
    {
        // Note-offs sort before note-ons at the same position, so a repeated key starts again.
        midi.addEvent (juce::MidiMessage::noteOff (1, n.note), (int) std::lround ((n.start + n.length) * sampleRate));
        lastOff = std::max (lastOff, n.start + n.length);
    }
    for (const auto& n : phrase)
        midi.addEvent (juce::MidiMessage::noteOn (1, n.note, (juce::uint8) n.velocity), (int) std::lround (n.start * sampleRate));

    // With the standard phrase at 48000 Hz, lastOff is 2.0 s, tailFrom is 576000 and total is
    // 600000 samples, which gives a 24000-sample tail window.
    const auto tailFrom = (juce::int64) ((lastOff + tailStart) * sampleRate);
    const auto total    = (juce::int64) ((lastOff + tailEnd) * sampleRate);

    RenderMeasure m;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer block;

    for (juce::int64 start = 0; start < total && m.finite; start += blockSize)
    {
        block.clear();
        // Takes the events in [start, start + blockSize) and shifts them to positions relative to
        // the block.
        block.addEvents (midi, (int) start, blockSize, -(int) start);
        buffer.clear();
        processor->processBlock (buffer, block);

        // Only the left channel is measured.
        const auto* out = buffer.getReadPointer (0);
        // The last block can run past total; samples beyond total are not counted.
        for (int i = 0; i < blockSize && start + i < total; ++i)
        {
            const float y = out[i];
            if (! std::isfinite (y))
            {
                // A non-finite sample ends both loops, and the measure keeps what came before it.
                m.finite = false;
                break;
            }
            const float a = std::abs (y);
            m.peak = std::max (m.peak, a);
            // Samples from tailFrom on count toward tailPeak; capture, when given, receives only
            // the samples before that point.
            if (start + i >= tailFrom)
                m.tailPeak = std::max (m.tailPeak, a);
            else if (capture != nullptr)
                capture->push_back (y);
        }
    }
    return m;
}
