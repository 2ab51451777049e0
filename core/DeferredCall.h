#pragma once

#include <juce_events/juce_events.h>
#include <functional>

// Runs a function on the message thread soon after it is asked for, from any thread; asks that
// come before it ran are answered by that one run. Nothing runs after its owner is gone.
class DeferredCall final : private juce::AsyncUpdater
{
public:
    explicit DeferredCall (std::function<void()> toCall) : call (std::move (toCall)) {}
    ~DeferredCall() override  { cancelPendingUpdate(); }

    void ask()  { triggerAsyncUpdate(); }

private:
    void handleAsyncUpdate() override  { call(); }

    std::function<void()> call;
};
