#pragma once

#include "SoundSource.h"
#include <core/BankFile.h>

// The seven factory banks, built from the text sources under resources/banks/.

constexpr int factoryBankCount = 7;

// Source file of each factory bank, by bank index (the bank file name is bankFileNames[index]).
extern const char* const factoryBankSourceFiles[factoryBankCount];

// The record that storing `sound` into slot n of a fresh bank gives: the slot's init program
// with the name (twice), the category and the steps of all parameters in table order.
void makeFactoryRecord (const SoundSource& sound, int n, ProgramRecord& out);

// What makes a list of programs unfit to be a factory bank ("" when it is fit): not exactly
// 128 programs, two programs with the same steps, or one that sets nothing.
juce::String checkFactoryPrograms (const std::vector<SoundSource>& programs);

struct BuiltBank
{
    juce::MemoryBlock image;   // the bank file's bytes
    juce::String error;        // why there is no image, naming the source file
};

// Reads, checks and encodes one factory bank from its text source.
BuiltBank buildFactoryBank (const juce::File& source);
