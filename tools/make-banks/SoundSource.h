#pragma once

#include <params/ParameterTable.h>
#include <juce_core/juce_core.h>
#include <array>
#include <vector>

// One program of a factory bank as its text source describes it: a name and the step of
// every parameter (the table's default wherever the source names none).
struct SoundSource
{
    juce::String name;
    std::array<int, numParameters> steps {};
    int line = 0;
};

// The programs of one source file in the order they appear, or the first error met.
struct SoundSourceFile
{
    std::vector<SoundSource> programs;
    juce::String error;   // empty when the whole text was read

    bool ok() const noexcept   { return error.isEmpty(); }
};

// Reads the text form of a bank. Each line holds one of:
//   # comment                      (also after the settings of a line)
//   @style: settings               a named set of settings that later lines can use
//   Program Name: settings         a program
// where settings are whitespace-separated items applied from left to right: "@style" copies
// the steps that the style sets, "id=value" sets one parameter; what no item sets keeps
// its default. A value is a step number or, for the
// switched parameters, a word (saw, pulse, off, on, lp, bp, hp, zdf, sine, -1oct ...).
SoundSourceFile parseSoundSource (const juce::String& text);

// The step that `word` names for parameter `index`, or -1 when it names none.
int stepFromWord (int index, const juce::String& word);

// The steps of a program that sets nothing: every parameter at its default.
std::array<int, numParameters> defaultSteps();
