/*
 * Runs a plug-in's descriptors and timers on the calling thread for a set time. Registrations are
 * kept in two vectors. runFor polls the descriptors no longer than until the nearest timer or the
 * end, then fires the timers that are due. Callbacks may register or unregister, so each round
 * works from a snapshot and skips entries that are gone.
 */
#include "HostRunLoop.h"

#include <algorithm>
#include <poll.h>

using namespace Steinberg;

namespace
{
    // Removes every entry of the handler; false when it had none.
    template <typename Entries, typename Handler>
    bool eraseEntriesOf (Entries& entries, Handler* handler)
    {
        const auto before = entries.size();
        // Erase-remove drops every match, so a handler registered for two descriptors loses both.
        entries.erase (std::remove_if (entries.begin(), entries.end(), [handler] (auto& e) { return e.handler == handler; }),
                       entries.end());
        return entries.size() < before;
    }
}

HostRunLoop::HostRunLoop() : HostObject (Linux::IRunLoop_iid) {}

tresult PLUGIN_API HostRunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;

    // Duplicates are kept: the same pair registered twice is polled and called twice.
    handlers.push_back ({ handler, fd });
    return kResultTrue;
}

tresult PLUGIN_API HostRunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    return eraseEntriesOf (handlers, handler) ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API HostRunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // An interval of 0 would make the timer due in every round.
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;

    const std::chrono::milliseconds interval ((long long) milliseconds);
    // The first call comes one interval after registering; 50 ms registered at t is due at t+50
    // ms.
    timers.push_back ({ handler, interval, Clock::now() + interval });
    return kResultTrue;
}

tresult PLUGIN_API HostRunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    return eraseEntriesOf (timers, handler) ? kResultTrue : kInvalidArgument;
}

void HostRunLoop::runFor (std::chrono::milliseconds time)
{
    const auto end = Clock::now() + time;

    for (auto now = Clock::now(); now < end; now = Clock::now())
    {
        // Rounds up, so 0.3 ms left waits 1 ms rather than 0 and the loop does not spin.
        auto wait = std::chrono::ceil<std::chrono::milliseconds> (end - now);

        // An overdue timer clamps the wait to 0. With the end 200 ms away and a timer due in 16
        // ms, the wait is 16.
        for (auto& timer : timers)
            wait = std::min (wait, std::max (std::chrono::milliseconds (0),
                                             std::chrono::ceil<std::chrono::milliseconds> (timer.due - now)));

        callReadyHandlers (wait);
        callDueTimers();
    }
}

// The plug-in may register and unregister from inside a callback: each round works on a copy
// and calls only those still registered.
void HostRunLoop::callReadyHandlers (std::chrono::milliseconds wait)
{
    const auto waiting = handlers;
    std::vector<pollfd> fds;

    for (auto& entry : waiting)
        fds.push_back ({ entry.fd, POLLIN, 0 });

    // With no descriptors, poll still sleeps for the wait, so timers alone are served. A timeout
    // or an error skips the handlers for this round.
    if (poll (fds.data(), fds.size(), (int) wait.count()) <= 0)
        return;

    for (size_t i = 0; i < waiting.size(); ++i)
        if (fds[i].revents != 0 && isRegistered (waiting[i]))
            waiting[i].handler->onFDIsSet (waiting[i].fd);
}

void HostRunLoop::callDueTimers()
{
    const auto now = Clock::now();
    std::vector<Linux::ITimerHandler*> due;

    for (auto& timer : timers)
    {
        if (timer.due <= now)
        {
            // The next due time counts from now, not from the old due time, so a late timer fires
            // once rather than catching up. For example, 5 ms late with a 10 ms interval gives a
            // next due time 10 ms after now.
            timer.due = now + timer.interval;
            due.push_back (timer.handler);
        }
    }

    // An earlier onTimer in this round may have unregistered this handler.
    for (auto* handler : due)
        if (std::any_of (timers.begin(), timers.end(), [handler] (auto& t) { return t.handler == handler; }))
            handler->onTimer();
}

bool HostRunLoop::isRegistered (const EventHandler& entry) const
{
    // Matches both handler and descriptor, so unregistering and then registering the same handler
    // on another descriptor does not count.
    return std::any_of (handlers.begin(), handlers.end(),
                        [&entry] (auto& e) { return e.handler == entry.handler && e.fd == entry.fd; });
}
