#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// ESC without Shift, Ctrl or Alt closes the window's overlays; with a modifier the key is left to
// the host and to other shortcuts.
inline bool isPlainEscape (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown();
}
