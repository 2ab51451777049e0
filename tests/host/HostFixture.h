#pragma once

#include "Deliverable.h"
#include <tools/pluginhost/LoadedPlugin.h>
#include <gtest/gtest.h>
#include <vector>

// True in the test executables whose windows go on an X server of their own; the others are
// headless, whatever display the developer's session has.
#if ZK_HOST_ON_DESKTOP
inline constexpr bool hostOnDesktop = true;
#else
inline constexpr bool hostOnDesktop = false;
#endif

// Points HOME at a fresh temporary folder for the test (the data folder follows it), where the
// plug-in writes the factory banks it carries. With BankZero::initPrograms the bank loaded at
// start is there already and holds init programs in every slot.
class TempHome
{
public:
    enum class BankZero { factory, initPrograms };

    explicit TempHome (BankZero bankZero = BankZero::factory);
    ~TempHome();
    juce::File dataFolder() const;

private:
    juce::File home;
    juce::String oldHome;
};

// Every host test runs against each deliverable in a temporary HOME.
class HostTest : public testing::TestWithParam<Deliverable>
{
protected:
    std::unique_ptr<LoadedPlugin> load();

    TempHome home;
};

struct NoteEvent
{
    int sample;                 // absolute position in the render
    juce::MidiMessage message;
};

struct Render
{
    std::vector<float> left, right;
};

// Renders totalSamples in blocks of blockSize, placing each event in its block at its offset.
Render render (LoadedPlugin& plugin, const std::vector<NoteEvent>& events, int totalSamples, int blockSize);

float peak (const std::vector<float>& s, size_t from, size_t to);
float rms (const std::vector<float>& s, size_t from, size_t to);
// Fundamental by autocorrelation over [from, to), searched between 40 Hz and 2 kHz.
double estimatePitch (const std::vector<float>& s, size_t from, size_t to, double sampleRate);
