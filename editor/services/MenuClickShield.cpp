#include "MenuClickShield.h"

MenuClickShield::MenuClickShield (juce::Component& editor)
{
    // Above the overlays too (the program browser is one).
    setAlwaysOnTop (true);
    setBounds (editor.getLocalBounds());
    editor.addAndMakeVisible (this);
}
