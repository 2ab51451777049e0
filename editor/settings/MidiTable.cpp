/*
 * Shows the MIDI map rows in a TableListBox whose model is this component: the name column is
 * painted as text and the other four columns hold labels that open an editor on double-click. Each
 * label carries its row and column, reset in refreshComponentForCell because the table reuses
 * labels as rows scroll. When an edit ends the label hands its text to cellEdited, which clamps it
 * with rangeOf, writes it through fieldOf into the row and reports it through onEntryEdited. Until
 * the first setRows the table has no model and shows no rows.
 */
#include "MidiTable.h"

namespace
{
    const juce::Colour selectedRowColour (0xffffffff), oddRowColour (0xff000000), evenRowColour (0xff201e1c);
    const juce::Colour lineColour (0xff808080);

    // A column's stored field and the inclusive range a typed value is held to.
    struct FieldRange { MidiMapField field; int lowest, highest; };

    // Any column other than channel, cc and min maps to max; cellEdited, the one caller here,
    // never passes the name column.
    FieldRange rangeOf (int columnId) noexcept
    {
        switch (columnId)
        {
            // Channel 0 is shown as OMNI and cc -1 as Off, so each range starts at its "none"
            // value: 0 to 16 and -1 to 127.
            case MidiTable::channelColumn: return { MidiMapField::channel, 0, 16 };
            case MidiTable::ccColumn:      return { MidiMapField::cc, -1, 127 };
            case MidiTable::minColumn:     return { MidiMapField::min, 0, 127 };
            default:                       return { MidiMapField::max, 0, 127 };
        }
    }

    // Returns a reference so the caller writes the clamped value straight into the row.
    int32_t& fieldOf (MidiTable::MidiMapEntry& entry, MidiMapField field) noexcept
    {
        switch (field)
        {
            case MidiMapField::channel: return entry.channel;
            case MidiMapField::cc:      return entry.cc;
            case MidiMapField::min:     return entry.min;
            case MidiMapField::max:     break;
        }

        return entry.max;
    }
}

//==============================================================================
MidiTable::EditableTextCustomComponent::EditableTextCustomComponent (MidiTable& o)
    : owner (o)
{
    // Opens the editor on double-click only, leaving a single click to mouseDown for selection;
    // the last false keeps a typed edit when focus is lost.
    setEditable (false, true, false);
}

MidiTable::EditableTextCustomComponent::~EditableTextCustomComponent() = default;

void MidiTable::EditableTextCustomComponent::mouseDown (const juce::MouseEvent& e)
{
    // Replaces the label's own mouse handling: a press selects this cell's row as a press on the
    // row would, honouring the modifier keys.
    owner.table.selectRowsBasedOnModifierKeys (row, e.mods, false);
}

void MidiTable::EditableTextCustomComponent::textWasEdited()
{
    // row and columnId were set by refreshComponentForCell for the row this label currently shows.
    owner.cellEdited (row, columnId, getText());
}

void MidiTable::EditableTextCustomComponent::editorShown (juce::TextEditor* textEditor)
{
    // At most three characters from minus and digits, enough for 127 or -1.
    textEditor->setInputRestrictions (3, "-0123456789");
    textEditor->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    textEditor->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffff00));
    textEditor->applyColourToAllText (juce::Colours::black);
}

void MidiTable::EditableTextCustomComponent::editorAboutToBeHidden (juce::TextEditor* textEditor)
{
    // A cleared editor would leave the cell blank; the label takes back the row's current text
    // instead, and cellEdited treats empty text as no change.
    if (textEditor->getText().isEmpty())
        setText (owner.getCellText (columnId, row), juce::dontSendNotification);
}

//==============================================================================
MidiTable::MidiTable()
{
    addAndMakeVisible (table);
    table.setColour (juce::ListBox::outlineColourId, lineColour);
    table.setOutlineThickness (1);

    auto& header = table.getHeader();
    // The only flag is visible, so the user can't resize, drag or sort columns.
    const int fixed = juce::TableHeaderComponent::visible;
    header.addColumn ("Parameter Name", nameColumn, 200, 200, 400, fixed);
    header.addColumn ("Channel", channelColumn, 100, 50, 400, fixed);
    header.addColumn ("Control Change Number", ccColumn, 100, 50, 400, fixed);
    header.addColumn ("Min. Value", minColumn, 100, 50, 400, fixed);
    header.addColumn ("Max. Value", maxColumn, 100, 50, 400, fixed);
    // Columns are resized to fill the table's width, each kept within its minimum and maximum.
    header.setStretchToFitActive (true);

    auto* viewport = table.getViewport();
    // A vertical scroll bar when needed, no horizontal scrolling since the columns stretch to fit.
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->setScrollBarThickness (10);
}

MidiTable::~MidiTable() = default;

void MidiTable::resized()
{
    table.setBounds (getLocalBounds().reduced (8));
}

int MidiTable::getNumRows()
{
    return (int) rows.size();
}

void MidiTable::setRows (std::vector<MidiMapEntry> newRows)
{
    rows = std::move (newRows);

    // The model is set only after rows holds the new entries, and only once; each later call just
    // refreshes the content.
    if (table.getModel() != this)
        table.setModel (this);

    table.updateContent();
}

juce::String MidiTable::getCellText (int columnId, int rowNumber) const
{
    if (! isRow (rowNumber))
        return {};

    const auto& entry = rows[(size_t) rowNumber];

    switch (columnId)
    {
        case nameColumn:    return entry.parameterName;
        // For example channel 0 reads OMNI, channel 5 reads 5, and cc -1 reads Off.
        case channelColumn: return entry.channel == 0 ? "OMNI" : juce::String (entry.channel);
        case ccColumn:      return entry.cc == -1 ? "Off" : juce::String (entry.cc);
        case minColumn:     return juce::String (entry.min);
        case maxColumn:     return juce::String (entry.max);
        default:            return {};
    }
}

void MidiTable::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    // Selected rows get their own colour; the rest alternate by parity so neighbouring rows
    // differ.
    g.fillAll (rowIsSelected ? selectedRowColour : (rowNumber % 2 != 0 ? oddRowColour : evenRowColour));
}

void MidiTable::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    g.setColour (rowIsSelected ? juce::Colours::black : juce::Colours::white);
    g.setFont (font);
    // Text is inset 2 px on each side and ends in an ellipsis when too long; the 1 px strip at the
    // right edge separates the columns.
    g.drawText (getCellText (columnId, rowNumber), 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (lineColour);
    g.fillRect (width - 1, 0, 1, height);
}

juce::Component* MidiTable::refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                                     juce::Component* existingComponentToUpdate)
{
    // The name column is painted by paintCell alone; deleting any old component and returning null
    // leaves no label over it.
    if (columnId == nameColumn)
    {
        delete existingComponentToUpdate;
        return nullptr;
    }

    // A component is kept only if it is already an editable label; its row, column and text are
    // then reset for the row it now shows.
    auto* cell = dynamic_cast<EditableTextCustomComponent*> (existingComponentToUpdate);

    if (cell == nullptr)
    {
        delete existingComponentToUpdate;
        cell = new EditableTextCustomComponent (*this);
    }

    // Text colour follows selection so it stays readable on the selected row's background.
    cell->setColour (juce::Label::textColourId, isRowSelected ? juce::Colours::black : juce::Colours::white);
    cell->row = rowNumber;
    cell->columnId = columnId;
    cell->setText (getCellText (columnId, rowNumber), juce::dontSendNotification);
    return cell;
}

void MidiTable::cellEdited (int rowNumber, int columnId, const juce::String& text)
{
    // An emptied cell means the user changed nothing: reporting the row's copy of the field
    // would write a value that MIDI learn or the menu may have replaced meanwhile.
    if (text.isNotEmpty() && isRow (rowNumber) && columnId != nameColumn)
    {
        // The leading integer, as atol reads it: "-" is 0, "5-5" is 5.
        const auto range = rangeOf (columnId);
        // Example: "200" in the Max column becomes 127, "-5" in Channel becomes 0, and "-1" in the
        // CC column stays -1, shown as Off.
        const auto value = juce::jlimit (range.lowest, range.highest, text.getIntValue());
        fieldOf (rows[(size_t) rowNumber], range.field) = value;

        if (onEntryEdited)
            onEntryEdited (rowNumber, range.field, value);
    }

    // Refreshes the table and then the edited label, so a clamped or ignored entry shows the
    // stored value: after "200" the cell reads 127, not 200.
    table.updateContent();

    if (auto* cell = table.getCellComponent (columnId, rowNumber))
        if (auto* label = dynamic_cast<juce::Label*> (cell))
            label->setText (getCellText (columnId, rowNumber), juce::dontSendNotification);
}
