#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Lies over the editor, invisible, while one of its menus is open. The framework hands the click
// that closes a menu on to whatever lies under it, so a click meant only to close a menu would
// also press a button or choose a program in the browser, replacing an edited sound; the shield
// takes that click and does nothing with it.
class MenuClickShield final : public juce::Component
{
public:
    explicit MenuClickShield (juce::Component& editor);
};
