#pragma once

#include <tools/pluginhost/LoadedPlugin.h>
#include <array>
#include <atomic>
#include <ostream>
#include <vector>

// Prints every parameter change the plug-in reports to its host, one line each (index, id,
// value, name), as it happens: reports from any thread are queued and printed on the message
// thread within a few milliseconds. A report of the value last printed is no change and is left
// out (a VST3 plug-in's program change makes the host re-read every parameter).
class ParameterPrinter final : private juce::Timer
{
public:
    ParameterPrinter (LoadedPlugin& plugin, std::ostream& out);
    ~ParameterPrinter() override;

    // Any thread.
    void report (int index, float value);

private:
    struct Change
    {
        int index;
        float value;
    };

    void timerCallback() override;

    LoadedPlugin& plugin;
    std::ostream& out;
    std::vector<float> shown;
    juce::SpinLock writing;
    juce::AbstractFifo fifo { 8192 };
    std::array<Change, 8192> changes {};
    std::atomic<int> lost { 0 };
};
