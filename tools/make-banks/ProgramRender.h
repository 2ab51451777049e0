#pragma once

#include <core/ProgramRecord.h>
#include <vector>

// Plays a standard phrase through one program and measures what comes out. The factory bank
// check and the bank report share it, so that what is tuned by ear is what is tested.

struct PhraseNote
{
    double start, length;   // seconds
    int note, velocity;
};

// The phrase a bank's programs are judged by: a short melody and a held chord, an octave
// lower for basses, two octaves higher for nothing; a single hit for the drum kit.
std::vector<PhraseNote> standardPhrase (int bankIndex);

struct RenderMeasure
{
    float peak = 0.0f;        // largest magnitude anywhere, output stage included
    float tailPeak = 0.0f;    // largest magnitude from 10 s to 10.5 s after the last note-off
    bool finite = true;       // no NaN or infinity anywhere
};

// Renders `phrase` through a fresh engine that has the record applied (entries by parameter id,
// as a program is applied), until 10.5 s after the last note-off. When `capture` is given it
// receives the output up to the start of the tail window.
RenderMeasure renderProgram (const ProgramRecord& record, const std::vector<PhraseNote>& phrase,
                             double sampleRate, std::vector<float>* capture = nullptr);

// The steps that applying `record` gives each parameter: its default, then every entry that
// names it, in entry order.
std::vector<int> appliedSteps (const ProgramRecord& record);
