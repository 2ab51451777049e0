#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorServices;

// The translation gesture: a click held with Ctrl and Shift on a control copies its tooltip to the
// clipboard and, once the user has read how, opens an on-line translator to paste it into. Only a
// mouse listener on the sections and their children; never shown, and it consumes nothing.
class CContextCall : public juce::Component
{
public:
    explicit CContextCall (EditorServices& services);
    ~CContextCall() override;

    void mouseUp (const juce::MouseEvent& e) override;

    // The translator's English page, opened after the message.
    static juce::URL translatorPage();

private:
    EditorServices& services;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CContextCall)
};
