#pragma once

#include <juce_core/juce_core.h>

// The help text of every parameter control and of five program-bar controls, one line each as
// "|id|text", keyed by the component id of the control that shows it. The same text is the
// control's tooltip, the help entry of its context menu and what the translation gesture copies.
extern const char tooltipText[];

// The text of the line whose id matches exactly, "As the name label say..." when none does.
juce::String tooltipForId (const juce::String& id);
