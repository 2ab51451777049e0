/*
 * Checks the program browser: where its 128 entries are laid out, page titles and colours, how
 * names are coloured, and how clicks, drags, keys and popup menus become calls to its callbacks.
 * The fixture builds a processor over the factory banks. It places the browser and a shared dialog
 * in a window of the editor's size. It wires every callback to append a text such as "select 20"
 * or "swap 3 9" to calls, so each test compares one list of strings. Confirmations appear in the
 * dialog and are answered with the support helpers. Menus and messages go to the services object,
 * whose menuResults choose the menu item.
 */
#include "EditorTestSupport.h"
#include <editor/programs/BankDisplayNames.h>
#include <editor/programs/ProgramList.h>
#include <support/FakeEditorServices.h>
#include <support/ProcessorFixture.h>

using namespace editortest;

namespace
{
    // The browser in a window of the editor's size beside the shared dialog, with every callable
    // recording what it was asked.
    struct ProgramListTest : ProcessorFixture
    {
        std::unique_ptr<Zanthor_kyxAudioProcessor> processor;
        FakeEditorServices services;
        juce::Component window;
        InnerDialog dialog;
        std::unique_ptr<ProgramList> list;
        std::vector<juce::String> calls;

        void SetUp() override
        {
            // The banks are installed before makeProcessor, so the processor is built over the
            // factory files.
            installFactoryBanks();
            processor = makeProcessor();
            window.setSize (1065, 752);
            // addChildComponent adds both components hidden; the browser becomes visible only
            // through showPage.
            window.addChildComponent (dialog);
            dialog.setDialogHeight (210);
            list = std::make_unique<ProgramList> (*processor, dialog, services);
            window.addChildComponent (*list);

            list->onSelectProgram = [this] (int n) { calls.push_back ("select " + juce::String (n)); };
            // Store, paste and copy take no argument, so the recorded text reads targetIndex,
            // which the browser sets before calling them.
            list->onStoreProgram = [this] { calls.push_back ("store " + juce::String (list->targetIndex)); };
            list->onPasteProgram = [this] { calls.push_back ("paste " + juce::String (list->targetIndex)); };
            list->onCopyProgram = [this] { calls.push_back ("copy " + juce::String (list->targetIndex)); };
            list->onSwapPrograms = [this] (int a, int b) { calls.push_back ("swap " + juce::String (a) + " " + juce::String (b)); };
            list->onDeleteProgram = [this] (int n) { calls.push_back ("delete " + juce::String (n)); };
        }

        void TearDown() override
        {
            window.removeAllChildren();
        }

        void open (int page, bool selectMode = true)
        {
            // The arguments are visible, page and select mode; passing false for selectMode opens
            // the page in store mode.
            list->showPage (true, page, selectMode);
            list->createComponentSnapshot (list->getLocalBounds());   // paints, which places the bin
        }

        // getEntry's pointer is dereferenced unchecked, so n must be an entry index, 0 to 127 as
        // used here.
        juce::Label& entry (int n)  { return *list->getEntry (n); }
        juce::Point<int> centreOf (int n)  { return entry (n).getBounds().getCentre(); }
    };
}

TEST_F (ProgramListTest, EntriesRunDownEightColumnsWithTheirNumbers)
{
    open (0);

    // Entries fill columns of 16, with rows 29 px apart and columns 126 px apart. Entry 16 starts
    // the second column at x 152. Entry 127 is row 15 of column 7: x = 26 + 7*126 = 908 and y =
    // 132 + 15*29 = 567.
    EXPECT_EQ (entry (0).getBounds(), juce::Rectangle<int> (26, 132, 124, 25));
    EXPECT_EQ (entry (16).getBounds(), juce::Rectangle<int> (152, 132, 124, 25));
    EXPECT_EQ (entry (127).getBounds(), juce::Rectangle<int> (908, 567, 124, 25));
    EXPECT_EQ (entry (7).getText(), "007: " + processor->bankProgramName (7));
    EXPECT_EQ (entry (0).getName(), "Entry_0");
    // The browser spans the window's full width but only 700 of its 752 px height.
    EXPECT_EQ (list->getBounds(), juce::Rectangle<int> (0, 0, 1065, 700));
}

TEST_F (ProgramListTest, PagesHaveTheirTitleAndColour)
{
    // Page -1 is passed with visible false. That hides the browser and keeps the previous page, so
    // it expects page 7's USER title and colour.
    const struct { int page; const char* title; juce::uint32 colour; } pages[] = {
        { 3, "PROGRAM LIST : -Pads : Factory Presets", 0xffbbaa00 },
        { 7, "PROGRAM LIST : -USER Sounds : Your Presets", 0xff55ff00 },
        { -1, "PROGRAM LIST : -USER Sounds : Your Presets", 0xff55ff00 },   // keeps the page before
        { 0, "PROGRAM LIST : -Miscellanea : Factory Presets", 0xffbbaa00 },
    };

    for (const auto& p : pages)
    {
        list->showPage (p.page >= 0, p.page, true);
        EXPECT_EQ (list->getTitle(), p.title);
        EXPECT_EQ (list->getTitleColour(), juce::Colour (p.colour));
    }
}

TEST_F (ProgramListTest, InitNamesAreGreyAndTheCurrentNameIsMarked)
{
    // Grey marks the word "Init" as it is written: "Init Program 5" and "My Init" are grey, while
    // "Initial Pad" and lower-case "init lead" are not.
    const struct { int n; const char* name; bool grey; } names[] = {
        { 1, "Init Program 5", true }, { 2, "My Init", true }, { 3, "Initial Pad", false }, { 4, "init lead", false },
        { 5, "Twin", false }, { 6, "Twin", false },
    };

    for (const auto& c : names)
        processor->changeProgramName (c.n, c.name);

    // Every entry whose name equals the current name is marked, so both "Twin" entries, 5 and 6,
    // take the marked background.
    list->setCurrentName ("Twin");
    open (0);

    for (const auto& c : names)
        EXPECT_EQ (entry (c.n).findColour (juce::Label::textColourId) == juce::Colour (0xff555555), c.grey) << c.name;

    const juce::Colour mark (0xff918b43);
    EXPECT_EQ (entry (5).findColour (juce::Label::backgroundColourId), mark);
    EXPECT_EQ (entry (6).findColour (juce::Label::backgroundColourId), mark);
    // Unmarked entries 7 and 20 expect different backgrounds, so there is no single unmarked
    // colour.
    EXPECT_EQ (entry (7).findColour (juce::Label::backgroundColourId), juce::Colour (0xff47432c));
    EXPECT_EQ (entry (20).findColour (juce::Label::backgroundColourId), juce::Colour (0xff2b291b));
}

TEST_F (ProgramListTest, ClicksSelectOrStoreAndCloseTheBrowser)
{
    open (0);
    // In select mode a left click reports the entry and hides the browser.
    click (*list, entry (20));
    EXPECT_EQ (calls, std::vector<juce::String> { "select 20" });
    EXPECT_FALSE (list->isVisible());

    calls.clear();
    // Store mode on the USER page: the click reports a store to the clicked slot instead of a
    // selection.
    open (7, false);
    click (*list, entry (12));
    EXPECT_EQ (calls, std::vector<juce::String> { "store 12" });
    EXPECT_EQ (list->targetIndex, 12);
    EXPECT_FALSE (list->isVisible());
    EXPECT_TRUE (list->isSelectMode()) << "closing returns to select mode";
    EXPECT_FALSE (dialog.isVisible()) << "a store asks nothing";
}

TEST_F (ProgramListTest, ClickOutsideTheEntriesAndEscCloseIt)
{
    for (bool selectMode : { true, false })
    {
        open (3, selectMode);
        // The point (300, 110) lies above the first entry row at y 132. A press and release there
        // closes the browser in either mode.
        list->mouseDown (mouseAt (*list, { 300, 110 }));   // the title bar
        list->mouseUp (mouseAt (*list, { 300, 110 }));
        EXPECT_FALSE (list->isVisible());
    }

    open (3);
    // keyPressed returns false in both cases. Shift+Esc leaves the browser open, and plain Esc
    // closes it yet still leaves the key unconsumed.
    EXPECT_FALSE (list->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), list.get()));
    EXPECT_TRUE (list->isVisible()) << "Shift+ESC is not ESC";
    EXPECT_FALSE (list->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), list.get())) << "passed on";
    EXPECT_FALSE (list->isVisible());

    open (3);
    // The release at y 650 lies below the last row, which ends at 567 + 25 = 592, so the browser
    // closes with no callback.
    drag (*list, entry (5), *list, { 10, 650 });   // released over no entry
    EXPECT_FALSE (list->isVisible());
    EXPECT_TRUE (calls.empty());
}

TEST_F (ProgramListTest, DraggingOnTheUserPageAsksBeforeSwapping)
{
    processor->changeProgramName (3, "Three");
    processor->changeProgramName (9, "Nine");
    open (7);

    // On USER page 7, dropping entry 3 on entry 9 asks for confirmation first. Cancel must call
    // nothing and return label 3 to row 3: y = 132 + 3*29.
    drag (*list, entry (3), *list, centreOf (9));
    ASSERT_TRUE (isAsking (dialog));
    EXPECT_EQ (dialogText (dialog, "lblTitle"), "SWAP PROGRAMS?");
    EXPECT_EQ (dialogText (dialog, "lblMessage"),
               "Are you sure you want to swap these programs?\n\nSource: 3 [Three]\nDestination: 9 [Nine]");
    answer (dialog, "Cancel");
    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (entry (3).getBounds().getPosition(), juce::Point<int> (26, 132 + 3 * 29)) << "the label is back";
    EXPECT_TRUE (list->isVisible());

    drag (*list, entry (3), *list, centreOf (9));
    answer (dialog, "OK");
    // The swap is reported as source, then destination, and the browser stays open.
    EXPECT_EQ (calls, std::vector<juce::String> { "swap 3 9" });
    EXPECT_TRUE (list->isVisible());
}

TEST_F (ProgramListTest, OnAFactoryPageEntriesDoNotMove)
{
    // Page 2 is a factory page, so a drag moves no label, asks nothing and calls nothing.
    open (2);
    const auto before = entry (3).getBounds();
    drag (*list, entry (3), *list, centreOf (9));
    EXPECT_EQ (entry (3).getBounds(), before);
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_TRUE (calls.empty());
    EXPECT_TRUE (list->isVisible());
}

TEST_F (ProgramListTest, TheBinResetsOnlyAProgramThatWasDragged)
{
    open (7);
    // The bin's position, which the snapshot paint in open placed.
    const auto bin = juce::Point<int> (960, 110);

    drag (*list, entry (4), *list, bin);
    ASSERT_TRUE (isAsking (dialog));
    EXPECT_EQ (dialogText (dialog, "lblTitle"), "DELETE!?");
    EXPECT_EQ (dialogText (dialog, "lblMessage"),
               "Are you sure you want to delete this?\n\nSource: 4 [" + processor->bankProgramName (4) + "]");
    answer (dialog, "OK");
    EXPECT_EQ (calls, std::vector<juce::String> { "delete 4" });

    // A drag that starts on the browser's surface names no program.
    calls.clear();
    // This press lands on the browser's surface below the entries, so the drag carries no program.
    // Dropping it on the bin must open no dialog.
    list->mouseDown (mouseAt (*list, { 500, 650 }));
    list->mouseDrag (mouseAt (*list, bin, leftButton, true));
    list->mouseUp (mouseAt (*list, bin, leftButton, true));
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_TRUE (calls.empty());
}

TEST_F (ProgramListTest, APopupClickOffersCopyAndPaste)
{
    open (0);
    // Item 1 is Copy. The right-button release is then taken as a click, so a select follows the
    // copy.
    services.menuResults = { 1 };
    click (*list, entry (20), rightButton);

    ASSERT_NE (services.last ("menu"), nullptr);
    juce::PopupMenu::MenuItemIterator items (services.last ("menu")->menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, "Copy");
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, "Paste");
    EXPECT_EQ (calls, (std::vector<juce::String> { "copy 20", "select 20" })) << "the release is a click";

    calls.clear();
    open (0);
    // Item 2 is Paste. It first shows the "Paste and save Bank" message and then reports the paste
    // and the select.
    services.menuResults = { 2 };
    click (*list, entry (30), rightButton);
    ASSERT_NE (services.last ("message"), nullptr);
    EXPECT_EQ (services.last ("message")->text, "Paste and save Bank");
    EXPECT_EQ (calls, (std::vector<juce::String> { "paste 30", "select 30" }));

    calls.clear();
    open (0);
    click (*list, entry (31), rightButton);   // menu dismissed
    EXPECT_EQ (calls, std::vector<juce::String> { "select 31" });
}

TEST_F (ProgramListTest, APasteIsRefusedWhenAnotherBankLoadedWhileItsBoxWasUp)
{
    open (0);
    services.menuResults = { 2 };
    // This hook runs while the paste message is up. Loading another bank there means the listed
    // page no longer matches the programs in memory.
    services.whileMessageShows = [this] (const juce::String& text)
    {
        if (text == "Paste and save Bank")
            processor->loadBank (3);   // as a host's state restore does
    };
    click (*list, entry (30), rightButton);

    // The paste is refused with an explanation, and only the select that follows the click is
    // reported.
    EXPECT_EQ (calls, std::vector<juce::String> { "select 30" }) << "nothing pasted";
    ASSERT_NE (services.last ("message"), nullptr);
    EXPECT_EQ (services.last ("message")->text, "The programs listed are no longer those in memory, so nothing was pasted.");
}
