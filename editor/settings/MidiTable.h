#pragma once

#include <core/MidiMap.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

// The MIDI map as a table: one row per parameter with its channel, controller number and value
// range, each editable by typing. The rows are the table's own copy, set by the settings panel;
// each edit is held within its field's range, stored in the row and reported through
// onEntryEdited. The table never touches the processor.
class MidiTable : public juce::Component,
                  public juce::TableListBoxModel
{
public:
    // One row; channel comes before the controller, as the columns show them.
    struct MidiMapEntry
    {
        juce::String parameterName;
        int32_t channel = 0;
        int32_t cc = -1;
        int32_t min = 0;
        int32_t max = 127;
    };

    // A typed cell: double-click to edit, at most three of "-0123456789".
    class EditableTextCustomComponent : public juce::Label
    {
    public:
        explicit EditableTextCustomComponent (MidiTable& owner);
        ~EditableTextCustomComponent() override;

        void mouseDown (const juce::MouseEvent& e) override;
        void textWasEdited() override;
        void editorShown (juce::TextEditor* textEditor) override;
        void editorAboutToBeHidden (juce::TextEditor* textEditor) override;

        int row = 0;
        int columnId = 0;

    private:
        MidiTable& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableTextCustomComponent)
    };

    enum ColumnId { nameColumn = 1, channelColumn, ccColumn, minColumn, maxColumn };

    MidiTable();
    ~MidiTable() override;

    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;

    juce::String getCellText (int columnId, int rowNumber) const;

    // Replaces every row and shows them; the first call makes this the table's model.
    void setRows (std::vector<MidiMapEntry> newRows);
    const std::vector<MidiMapEntry>& getRows() const noexcept   { return rows; }

    // The selected row, or -1 when none is selected.
    int getSelectedRow() const   { return table.getLastRowSelected(); }

    // Stores a typed text in a cell's field, as the cell's editor does when an edit ends.
    void cellEdited (int rowNumber, int columnId, const juce::String& text);

    // After an edit that stored a value: the row, the one field edited and its stored value.
    std::function<void (int row, MidiMapField field, int value)> onEntryEdited;

    juce::TableListBox table;

private:
    bool isRow (int rowNumber) const noexcept   { return rowNumber >= 0 && rowNumber < (int) rows.size(); }

    juce::Font font { 14.0f, juce::Font::plain };
    std::vector<MidiMapEntry> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTable)
};
