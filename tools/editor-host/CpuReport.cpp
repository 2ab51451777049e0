/*
 * Reports CPU load once. The timer first waits settleMs, then reads the wall, process-CPU and
 * audio-thread-CPU clocks. After seconds it reads them again, stops, and passes one line of
 * percentages to done.
 */
#include "CpuReport.h"

#include <pthread.h>
#include <time.h>

namespace
{
    double secondsOf (clockid_t clock)
    {
        timespec t {};
        return clock_gettime (clock, &t) == 0 ? (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9 : 0.0;
    }

    double threadCpuSeconds (juce::Thread::ThreadID thread)
    {
        clockid_t clock {};

        // A null thread, or one whose clock cannot be found, reads 0. The audio share then shows 0
        // % and the rest is the whole process.
        if (thread == nullptr || pthread_getcpuclockid ((pthread_t) thread, &clock) != 0)
            return 0.0;

        return secondsOf (clock);
    }

    // A percentage of one core: 1.5 s of CPU over 10 s gives 15.00 %. Several busy threads can
    // exceed 100 %.
    juce::String percent (double cpuSeconds, double wallSeconds)
    {
        return juce::String (100.0 * cpuSeconds / wallSeconds, 2) + " %";
    }
}

CpuReport::CpuReport (double s, juce::Thread::ThreadID audio, std::function<void (const juce::String&)> d)
    : seconds (s), audioThread (audio), done (std::move (d))
{
    startTimer (settleMs);
}

CpuReport::Reading CpuReport::read() const
{
    return { secondsOf (CLOCK_MONOTONIC), secondsOf (CLOCK_PROCESS_CPUTIME_ID), threadCpuSeconds (audioThread) };
}

void CpuReport::timerCallback()
{
    if (! start.has_value())
    {
        start = read();
        startTimer (juce::roundToInt (seconds * 1000.0));
        return;
    }

    stopTimer();
    const auto end = read();
    const auto wall = end.wall - start->wall;
    const auto process = end.process - start->process;
    const auto audio = end.audio - start->audio;

    done ("cpu: " + percent (process, wall) + " of a core over " + juce::String (wall, 1) + " s"
          + " (audio thread " + percent (audio, wall) + ", the rest " + percent (process - audio, wall) + ")");
}
