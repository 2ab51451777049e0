#pragma once

#include <core/PluginProcessor.h>
#include <editor/dialogs/InnerDialog.h>
#include <editor/services/EditorServices.h>
#include <functional>

// The program browser: an overlay listing the 128 programs of the bank in memory as 8 columns of
// 16 entries. In select mode a click selects a program, in store mode it picks the slot that WRITE
// stores into. On the USER page an entry dragged onto another swaps the two, dragged onto the bin
// resets it, each after a question. A popup click on an entry offers Copy and Paste.
//
// The browser only reads program names; every action leaves it through one of the callables.
class ProgramList : public juce::Component,
                    public juce::KeyListener
{
public:
    ProgramList (Zanthor_kyxAudioProcessor& processor, InnerDialog& dialog, EditorServices& services);
    ~ProgramList() override;

    std::function<void (int n)> onSelectProgram;
    std::function<void()> onStoreProgram;     // into targetIndex
    std::function<void()> onPasteProgram;     // into targetIndex
    std::function<void()> onCopyProgram;      // from targetIndex
    std::function<void (int a, int b)> onSwapPrograms;
    std::function<void (int n)> onDeleteProgram;

    // Shows the browser on bank page `page` (0..7; 7 is the USER page) in a mode, or hides it.
    void showPage (bool visible, int page, bool selectMode);

    // Entries bearing this name are marked at the next buildEntries.
    void setCurrentName (const juce::String& name)  { currentName = name; }

    void buildEntries();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    juce::Label* getEntry (int n) const             { return entries[n]; }
    const juce::String& getTitle() const            { return title; }
    juce::Colour getTitleColour() const             { return titleColour; }
    int getPage() const                             { return page; }
    bool isSelectMode() const                       { return selectMode; }

    static constexpr int userPage = userBankIndex;

    // The entry that a click, drop or popup click chose; -1 none, -2 the bin.
    int targetIndex = -1;

private:
    int entryIndexOf (const juce::Component* c) const;
    void hide()  { showPage (false, -1, true); }
    void showEntryMenu (int n);
    void askSwap (int source, int target);
    void askDelete (int source);

    juce::OwnedArray<juce::Label> entries;
    const juce::Rectangle<int> listArea { 24, 98, 1017, 504 };
    const int entryWidth = 124, entryHeight = 25;
    Zanthor_kyxAudioProcessor& processor;
    InnerDialog& dialog;
    EditorServices& services;
    juce::ComponentDragger dragger;
    int sourceIndex = -1;
    juce::String title { "PROGRAM LIST" };
    bool selectMode = true;
    juce::String currentName;
    int page = -1;
    juce::Rectangle<int> binArea;
    juce::Colour titleColour { 0xffbbaa00 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramList)
};
