/*
 * Queues parameter reports from any thread into a fixed ring of 8192 slots and prints them from a
 * 10 ms timer on the message thread. Values equal to the last one printed for that index are left
 * out, and reports that find the ring full are only counted.
 */
#include "ParameterPrinter.h"

ParameterPrinter::ParameterPrinter (LoadedPlugin& p, std::ostream& o)
    : plugin (p), out (o)
{
    // Because this starts from the current values, a report that repeats a parameter's value at
    // construction prints nothing.
    for (int i = 0; i < plugin.getNumParameters(); ++i)
        shown.push_back (plugin.getParameter (i));

    startTimer (10);
}

ParameterPrinter::~ParameterPrinter()
{
    stopTimer();
}

void ParameterPrinter::report (int index, float value)
{
    // Two threads may report at once (the editor's edits, the block's MIDI controllers).
    const juce::SpinLock::ScopedLockType hold (writing);
    const auto scope = fifo.write (1);

    if (scope.blockSize1 > 0)
        changes[(size_t) scope.startIndex1] = { index, value };
    else
        ++lost;
}

void ParameterPrinter::timerCallback()
{
    const auto scope = fifo.read (fifo.getNumReady());

    scope.forEach ([this] (int slot)
    {
        const auto [index, value] = changes[(size_t) slot];

        if (index < 0 || index >= (int) shown.size())
        {
            out << "parameter " << index << ", value " << value << " (no such parameter)\n";
            return;
        }

        if (shown[(size_t) index] == value)
            return;

        shown[(size_t) index] = value;
        out << "parameter " << index << ", id " << plugin.getParameterId (index) << ", value " << value
            << " (" << plugin.getParameterName (index) << ")\n";
    });

    // exchange reads and zeroes the count in one step, so reports lost in the meantime are kept
    // for the next round.
    if (const auto missed = lost.exchange (0); missed > 0)
        out << missed << " parameter changes came faster than they could be printed\n";

    out.flush();
}
