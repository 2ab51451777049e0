/*
 * Collects warnings raised on any thread. Each is either shown through the current display
 * callback on the message thread or, while no display is set, kept for takePending. All state
 * lives in a shared State, so that calls posted to the message thread hold only a weak pointer and
 * do nothing once the owner is gone. The lock guards only display and pending; logging and showing
 * run outside it.
 */
#include "CoreWarnings.h"
#include "PluginIdentity.h"
#include <juce_events/juce_events.h>
#include <algorithm>
#include <utility>

struct CoreWarnings::State
{
    explicit State (Log logLine) : log (std::move (logLine)) {}

    const Log log;
    juce::CriticalSection lock;
    Display display;
    std::vector<CoreWarning> pending;

    Display currentDisplay()
    {
        const juce::ScopedLock sl (lock);
        return display;
    }

    void keep (const CoreWarning& warning)
    {
        // Every warning is logged, repeats included, before the lock is taken.
        if (log)
            log (juce::String (PluginIdentity::name) + ": " + warning.title + ": " + warning.text);

        const juce::ScopedLock sl (lock);
        const auto same = [&] (const CoreWarning& w) { return w.title == warning.title && w.text == warning.text; };

        // A failure repeated while no editor is open is shown once.
        if (std::any_of (pending.begin(), pending.end(), same))
            return;

        // A full queue drops its oldest entry, so the newest maxPending distinct warnings remain.
        if (pending.size() == maxPending)
            pending.erase (pending.begin());

        pending.push_back (warning);
    }

    // Message thread.
    void deliver (const CoreWarning& warning)
    {
        // The display is copied under the lock and called after it is released, so the lock is not
        // held while the display runs.
        if (auto show = currentDisplay())
            show (warning);
        else
            keep (warning);
    }
};

CoreWarnings::CoreWarnings (Log log)
    : state (std::make_shared<State> (std::move (log)))
{
}

CoreWarnings::~CoreWarnings() = default;

void CoreWarnings::raise (const CoreWarning& warning)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        state->deliver (warning);
        return;
    }

    // With no display set, the warning is kept at once from this thread; otherwise it is posted,
    // and kept here only when posting fails.
    if (state->currentDisplay())
    {
        // The processor, and these warnings with it, may be gone by the time the message arrives.
        const std::weak_ptr<State> weak = state;

        if (juce::MessageManager::callAsync ([weak, warning]
            {
                if (const auto alive = weak.lock())
                    alive->deliver (warning);
            }))
            return;
    }

    state->keep (warning);
}

void CoreWarnings::setDisplay (Display display)
{
    const juce::ScopedLock sl (state->lock);
    state->display = std::move (display);
}

std::vector<CoreWarning> CoreWarnings::takePending()
{
    const juce::ScopedLock sl (state->lock);
    // Leaves pending empty and returns what was there, in arrival order.
    return std::exchange (state->pending, {});
}
