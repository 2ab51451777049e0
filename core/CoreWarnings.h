#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>
#include <vector>

struct CoreWarning
{
    juce::String title, text;
};

// The core's warnings for the user. The core never opens a window for them itself: loading or
// scanning a plug-in must not put a window on anybody's desktop. An open editor installs a
// display, which gets each warning on the message thread; while none is installed, warnings are
// written to the log and kept, a bounded number of them, until an editor takes them.
class CoreWarnings
{
public:
    using Log = std::function<void (const juce::String&)>;
    explicit CoreWarnings (Log log);
    ~CoreWarnings();

    using Display = std::function<void (const CoreWarning&)>;

    // Any thread. Raised off the message thread, a warning is posted to it and goes to the display
    // installed when it arrives there, or is kept when the editor has closed meanwhile.
    void raise (const CoreWarning& warning);

    // Message thread; an empty function removes the display.
    void setDisplay (Display display);
    std::vector<CoreWarning> takePending();

    static constexpr size_t maxPending = 16;

private:
    struct State;
    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE (CoreWarnings)
};
