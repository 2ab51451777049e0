#include "ProgramRender.h"

#include <engine/ZanthorSynth.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
    constexpr double tailStart = 10.0;   // seconds after the last note-off
    constexpr double tailEnd   = 10.5;
    constexpr int drumBank     = 6;
    constexpr int bassBank     = 1;

    struct Event
    {
        int64_t sample;
        bool on;
        int note, velocity;
    };
}

std::vector<PhraseNote> standardPhrase (int bankIndex)
{
    if (bankIndex == drumBank)
        return { { 0.0, 0.1, 60, 110 } };

    const int shift = bankIndex == bassBank ? -24 : 0;

    // Detached, then overlapping (legato and glide), then a held chord.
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

RenderMeasure renderProgram (const ProgramRecord& record, const std::vector<PhraseNote>& phrase,
                             double sampleRate, std::vector<float>* capture)
{
    auto synth = std::make_unique<ZanthorSynth> ((float) sampleRate);
    const auto steps = appliedSteps (record);
    for (int i = 0; i < numParameters; ++i)
        synth->setParameter (i, steps[(size_t) i]);

    std::vector<Event> events;
    double lastOff = 0.0;
    for (const auto& n : phrase)
    {
        events.push_back ({ (int64_t) std::llround (n.start * sampleRate), true, n.note, n.velocity });
        events.push_back ({ (int64_t) std::llround ((n.start + n.length) * sampleRate), false, n.note, 0 });
        lastOff = std::max (lastOff, n.start + n.length);
    }
    // At one instant, note-offs go first so that a repeated key starts again.
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b)
                      { return a.sample < b.sample || (a.sample == b.sample && ! a.on && b.on); });

    const auto tailFrom = (int64_t) ((lastOff + tailStart) * sampleRate);
    const auto total    = (int64_t) ((lastOff + tailEnd) * sampleRate);

    RenderMeasure m;
    size_t next = 0;
    for (int64_t s = 0; s < total; ++s)
    {
        for (; next < events.size() && events[next].sample <= s; ++next)
        {
            const auto& e = events[next];
            if (e.on)
                synth->noteOn (e.note, e.velocity);
            else
                synth->noteOff (e.note);
        }

        const float y = synth->renderSample();
        if (! std::isfinite (y))
        {
            m.finite = false;
            break;
        }
        const float a = std::abs (y);
        m.peak = std::max (m.peak, a);
        if (s >= tailFrom)
            m.tailPeak = std::max (m.tailPeak, a);
        else if (capture != nullptr)
            capture->push_back (y);
    }
    return m;
}
