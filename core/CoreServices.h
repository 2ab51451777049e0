#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

// Tells the user about a failure. The product shows a modal warning box; tests record the texts.
class CoreNotifier
{
public:
    virtual ~CoreNotifier() = default;
    virtual void showWarning (const juce::String& title, const juce::String& text) = 0;
};

// A modal alert box when a display and the message thread are there; otherwise the box is shown
// asynchronously (other thread) or not at all (headless hosts, renders), so nothing ever blocks.
class AlertNotifier final : public CoreNotifier
{
public:
    void showWarning (const juce::String& title, const juce::String& text) override;
};

// Swallows every warning (the render tool, which reports failures itself).
class SilentNotifier final : public CoreNotifier
{
public:
    void showWarning (const juce::String&, const juce::String&) override {}
};

// What the processor takes from the world outside: where its files live, how it tells the user,
// and the wall clock. Tests replace all three.
struct CoreServices
{
    juce::String dataFolder;                     // ends with the separator
    std::shared_ptr<CoreNotifier> notifier;
    std::function<juce::int64()> clockMs;

    // The user's application-data folder + "Orvalis/Zanthor-kyx/", alert boxes, the system clock.
    static CoreServices system();
    static juce::String defaultDataFolder();
};
