#pragma once

#include <core/ProgramRecord.h>
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

class Zanthor_kyxAudioProcessor;

// Plays a standard phrase through one program the way the plug-in does (the processor applies
// the record and renders blocks) and measures what comes out. The factory bank check and the
// bank report share it, so that what is tuned by numbers is what is tested.

struct PhraseNote
{
    double start, length;   // seconds
    int note, velocity;
};

// The phrase a bank's programs are judged by: a short melody (detached, then legato) and a
// held chord, two octaves lower for the basses; a single hit for the drum kit.
std::vector<PhraseNote> standardPhrase (int bankIndex);

struct RenderMeasure
{
    float peak = 0.0f;        // largest magnitude anywhere, output stage included
    float tailPeak = 0.0f;    // largest magnitude from 10 s to 10.5 s after the last note-off
    bool finite = true;       // no NaN or infinity anywhere
};

// One processor on a private, temporary data folder, reused for many programs.
class ProgramRenderer
{
public:
    explicit ProgramRenderer (double sampleRate);
    ~ProgramRenderer();

    // Gives the processor a fresh engine, applies the record and plays `phrase` until 10.5 s
    // after its last note-off. When `capture` is given it receives the output up to the start
    // of the tail window.
    RenderMeasure render (const ProgramRecord& record, const std::vector<PhraseNote>& phrase,
                          std::vector<float>* capture = nullptr);

private:
    double sampleRate;
    juce::File dataFolder;
    std::unique_ptr<Zanthor_kyxAudioProcessor> processor;
};

// The steps that applying `record` gives each parameter: its default, then every entry that
// names it, in entry order.
std::vector<int> appliedSteps (const ProgramRecord& record);
