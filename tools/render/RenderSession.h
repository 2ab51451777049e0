#pragma once

#include "MidiSchedule.h"
#include "RenderTarget.h"

#include <functional>
#include <optional>
#include <vector>

struct RenderPlan
{
    std::vector<TimedMidi> events;            // in sample order
    juce::int64 totalSamples = 0;
    std::optional<double> fixedTempoBpm;      // none: tempo events set it, 120 until the first
    std::vector<std::pair<int, int>> parameters;   // the step of all 38 parameters, pushed first
    int blockSize = 512;
};

// A plan of `events` plus `tailSeconds` of release after the last one.
juce::int64 renderLength (const std::vector<TimedMidi>& events, double sampleRate, double tailSeconds);

struct RenderStats
{
    juce::int64 samplesRendered = 0;
    float peak = 0.0f;            // largest magnitude of any channel
    bool finished = false;        // false when the sink refused a block
};

// Receives each rendered block in order; returns false to stop (a write failure).
using BlockSink = std::function<bool (const juce::AudioBuffer<float>&)>;

// Pushes the parameters, then renders the plan block by block. A block never spans a tempo
// change, so the tempo takes effect on the exact sample of its event.
RenderStats renderPlan (RenderTarget& target, const RenderPlan& plan, const BlockSink& sink);
