/*
 * Checks the MIDI mapping table: what its cells show, how typed values are parsed and clamped, how
 * an emptied editor is ignored, which characters the cell editor accepts, and row colours and
 * selection. Every test starts from a sized table with three rows. onEntryEdited is wired to
 * append each report to a vector, so a test can check both what the table now shows and which row,
 * field and value it reported. Editable cells are reached by casting table.table's cell component.
 * The helper throws when the cast fails, so a test that reaches a painted column fails at once.
 */
#include <editor/settings/MidiTable.h>
#include <support/WidgetTestSupport.h>
#include <gtest/gtest.h>

namespace
{
    // One report from onEntryEdited, holding the value after clamping, not the text as typed.
    struct Edit { int row; MidiMapField field; int value; };

    // A filled table at the size the settings panel gives it.
    struct MidiTableTest : testing::Test
    {
        MidiTable table;
        std::vector<Edit> edits;

        MidiTableTest()
        {
            table.setSize (730, 470);
            // Reports only accumulate, so a test that checks them clears the vector first and then
            // asserts exactly one entry.
            table.onEntryEdited = [this] (int row, MidiMapField field, int value) { edits.push_back ({ row, field, value }); };
            // Fields run name, channel, cc, min, max. Row 0's channel 0 shows as OMNI and its cc
            // -1 as Off; row 1 holds channel 3, cc 21 and range 10..90; row 2 holds channel 16 and
            // cc 0.
            table.setRows ({ { "Volume", 0, -1, 0, 127 }, { "Oscillator 1 Volume", 3, 21, 10, 90 }, { "Pulse Width 1", 16, 0, 5, 6 } });
        }

        MidiTable::EditableTextCustomComponent& cell (int column, int row)
        {
            // A painted column yields no component, or one of another type, and dynamic_cast turns
            // both into nullptr.
            auto* c = dynamic_cast<MidiTable::EditableTextCustomComponent*> (table.table.getCellComponent (column, row));
            if (c == nullptr)
                throw std::runtime_error ("no editable cell");
            return *c;
        }
    };
}

TEST_F (MidiTableTest, CellTextsShowOmniAndOff)
{
    // Column 6 and rows 3 and -1 lie outside the table, and getCellText is expected to return an
    // empty string for them rather than fail.
    const struct { int column, row; const char* text; } cases[] = {
        { MidiTable::nameColumn, 1, "Oscillator 1 Volume" },
        { MidiTable::channelColumn, 0, "OMNI" }, { MidiTable::channelColumn, 2, "16" },
        { MidiTable::ccColumn, 0, "Off" }, { MidiTable::ccColumn, 2, "0" },
        { MidiTable::minColumn, 1, "10" }, { MidiTable::maxColumn, 1, "90" },
        { 6, 1, "" }, { MidiTable::nameColumn, 3, "" }, { MidiTable::nameColumn, -1, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (table.getCellText (c.column, c.row), c.text) << c.column << " " << c.row;

    EXPECT_EQ (dynamic_cast<MidiTable::EditableTextCustomComponent*> (table.table.getCellComponent (MidiTable::nameColumn, 0)),
               nullptr) << "names are painted";
    EXPECT_EQ (cell (MidiTable::maxColumn, 1).getText(), "90");

    // A default-constructed table has no rows, and its inner table has not yet been given a model.
    MidiTable fresh;
    EXPECT_EQ (fresh.getNumRows(), 0);
    EXPECT_EQ (fresh.table.getModel(), nullptr);
}

TEST_F (MidiTableTest, TypedValuesAreReadLikeAtolAndHeldInRange)
{
    // Text is read like atol: leading minus and digits, so "-" reads 0 and "5-5" reads 5. Then
    // each column clamps it. Channel goes to 0..16, and 0 shows as OMNI; "-3" becomes 0. The cc
    // lower bound is -1, shown as Off, so "-9" becomes -1 and "200" becomes 127. Min and max are
    // capped at 127.
    const struct { int column; const char* typed; const char* shown; MidiMapField field; int stored; } cases[] = {
        { MidiTable::channelColumn, "17",  "16",   MidiMapField::channel, 16 },
        { MidiTable::channelColumn, "-3",  "OMNI", MidiMapField::channel, 0 },
        { MidiTable::channelColumn, "0",   "OMNI", MidiMapField::channel, 0 },
        { MidiTable::ccColumn,      "-1",  "Off",  MidiMapField::cc, -1 },
        { MidiTable::ccColumn,      "-9",  "Off",  MidiMapField::cc, -1 },
        { MidiTable::ccColumn,      "200", "127",  MidiMapField::cc, 127 },
        { MidiTable::ccColumn,      "-",   "0",    MidiMapField::cc, 0 },
        { MidiTable::minColumn,     "999", "127",  MidiMapField::min, 127 },
        { MidiTable::minColumn,     "-",   "0",    MidiMapField::min, 0 },
        { MidiTable::maxColumn,     "5-5", "5",    MidiMapField::max, 5 },
    };

    for (const auto& c : cases)
    {
        edits.clear();
        // cellEdited is called directly on row 1, bypassing the editor, and each case overwrites
        // what the one before stored.
        table.cellEdited (1, c.column, c.typed);
        EXPECT_EQ (table.getCellText (c.column, 1), c.shown) << c.typed;
        // The live cell component must show the same clamped text as the model, so an edit also
        // refreshes the cell.
        EXPECT_EQ (cell (c.column, 1).getText(), c.shown) << c.typed;
        ASSERT_EQ (edits.size(), 1u) << c.typed;
        EXPECT_EQ (edits[0].row, 1);
        EXPECT_EQ (edits[0].field, c.field) << c.typed;
        EXPECT_EQ (edits[0].value, c.stored) << c.typed;
    }

    // min <= max is not enforced: min 100 and max 20 are both stored as typed.
    table.cellEdited (0, MidiTable::minColumn, "100");
    table.cellEdited (0, MidiTable::maxColumn, "20");
    EXPECT_EQ (table.getRows()[0].min, 100) << "an inverted range is kept";
    EXPECT_EQ (table.getRows()[0].max, 20);
}

TEST_F (MidiTableTest, AnEmptiedCellKeepsItsValueAndReportsNothing)
{
    auto& c = cell (MidiTable::ccColumn, 1);
    c.showEditor();
    ASSERT_NE (c.getCurrentTextEditor(), nullptr);
    c.getCurrentTextEditor()->setText ({});
    // hideEditor(false) commits the editor's contents, so this is an empty commit. The cell must
    // keep 21 and report no edit.
    c.hideEditor (false);

    EXPECT_EQ (c.getText(), "21");
    EXPECT_EQ (table.getRows()[1].cc, 21);
    EXPECT_TRUE (edits.empty());
}

TEST_F (MidiTableTest, TheCellEditorTakesThreeDigitsOrMinusSigns)
{
    auto& c = cell (MidiTable::channelColumn, 2);
    c.showEditor();
    auto* editor = c.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ({});
    // Only digits and minus signs pass, up to three characters: "1a2.7 5" keeps 1, 2 and 7, and
    // the final 5 is refused as a fourth character.
    editor->insertTextAtCaret ("1a2.7 5");
    EXPECT_EQ (editor->getText(), "127");
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xffffff00));

    editor->setText ({});
    // Committing 7 on row 2's channel, previously 16, gives exactly one report with the new value.
    editor->insertTextAtCaret ("7");
    c.hideEditor (false);
    EXPECT_EQ (c.getText(), "7");
    ASSERT_EQ (edits.size(), 1u);
    EXPECT_EQ (edits[0].field, MidiMapField::channel);
    EXPECT_EQ (edits[0].value, 7);
}

TEST_F (MidiTableTest, SelectedRowIsWhiteWithBlackTextOthersAlternate)
{
    // Unselected rows alternate by parity, so rows 0 and 2 share a colour and row 1 has the other.
    // Selection overrides both with white.
    const struct { int row; bool selected; juce::Colour colour; } cases[] = {
        { 0, false, juce::Colour (0xff201e1c) }, { 1, false, juce::Colour (0xff000000) },
        { 2, false, juce::Colour (0xff201e1c) }, { 1, true, juce::Colour (0xffffffff) },
    };

    for (const auto& c : cases)
    {
        // The image starts transparent, so pixel (1,1) reads only what paintRowBackground filled.
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (image);
        table.paintRowBackground (g, c.row, 4, 4, c.selected);
        EXPECT_EQ (image.getPixelAt (1, 1), c.colour) << c.row << " " << c.selected;
    }

    // Label text is white while its row is unselected and turns black once selected, to stay
    // readable on the white selected background.
    EXPECT_EQ (cell (MidiTable::ccColumn, 1).findColour (juce::Label::textColourId), juce::Colours::white);
    table.table.selectRow (1);
    EXPECT_EQ (table.getSelectedRow(), 1);
    EXPECT_EQ (cell (MidiTable::ccColumn, 1).findColour (juce::Label::textColourId), juce::Colours::black);

    // A press on an editable cell moves the table's selection to that cell's row, here from 1 to
    // 2.
    cell (MidiTable::minColumn, 2).mouseDown (widgettest::mouseEvent (cell (MidiTable::minColumn, 2), {}, widgettest::leftButton));
    EXPECT_EQ (table.getSelectedRow(), 2) << "a press on a cell selects its row";
}
