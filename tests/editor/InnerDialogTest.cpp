/*
 * Tests InnerDialog, the modal dialog drawn inside the editor, in a plain 1065 x 752 window beside
 * a sibling that its modality blocks. The fixture adds the dialog hidden with a height of 210,
 * records the answers of questions through a modal callback, and offers ask for a two-button
 * question and tell for a one-button message whose OK text may carry an auto-close delay after a
 * bar. Clicks go through the button's listeners followed by a message pump, so answers arrive as a
 * real click delivers them. Cases cover layout, parsing of the OK text, answer values, auto-close
 * timing, stale timers, replacing an open question and destruction while open.
 */
#include <editor/dialogs/InnerDialog.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
    // Runs the message loop for ms milliseconds so that async callbacks and due timers fire.
    void pumpMessages (int ms)    { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // Finds a direct child by name and throws when there is none, so the failure names the missing
    // button.
    juce::TextButton& button (InnerDialog& d, const juce::String& name)
    {
        for (auto* child : d.getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getName() == name)
                return *b;

        throw std::runtime_error ("no button " + name.toStdString());
    }

    juce::Label& label (InnerDialog& d, const juce::String& name)
    {
        for (auto* child : d.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child); l != nullptr && l->getName() == name)
                return *l;

        throw std::runtime_error ("no label " + name.toStdString());
    }

    // The dialog in a window of the editor's size, as the main window holds it.
    struct InnerDialogTest : testing::Test
    {
        juce::Component window;
        juce::Component sibling;
        InnerDialog dialog;
        std::vector<int> answers;

        // addChildComponent leaves the dialog hidden until Show; the height of 210 yields the
        // 600-wide layout checked below.
        InnerDialogTest()
        {
            window.setSize (1065, 752);
            sibling.setBounds (0, 0, 100, 100);
            window.addAndMakeVisible (sibling);
            window.addChildComponent (dialog);
            dialog.setDialogHeight (210);
        }

        // Detaches the children before the members are destroyed in reverse order, dialog and
        // sibling before window.
        ~InnerDialogTest() override
        {
            window.removeAllChildren();
        }

        // A new callback on each call, handed over to the dialog by Show; each answer is appended
        // to answers.
        juce::ModalComponentManager::Callback* recordAnswer()
        {
            return juce::ModalCallbackFunction::create ([this] (int result) { answers.push_back (result); });
        }

        void ask()             { dialog.Show ("Store", "Store the program?", "Yeah!", "Nope", recordAnswer()); }
        // No callback, so a message records no answer.
        void tell (const juce::String& okText = "OK")  { dialog.Show ("Done", "Program stored.", okText, "CANCEL", nullptr); }

        // As a mouse click does it, through the button's listeners.
        void click (const juce::String& name)
        {
            button (dialog, name).triggerClick();
            pumpMessages (5);
        }

        // isCurrentlyModal(false) asks whether the dialog is modal at all, not only whether it is
        // the topmost modal component.
        bool isOpen()          { return dialog.isVisible() && dialog.isCurrentlyModal (false); }
    };
}

TEST_F (InnerDialogTest, LaysOutItsChildrenForTheHeightTheOwnerGives)
{
    // A dialog never given a height keeps its default 320 x 160.
    InnerDialog fresh;
    EXPECT_EQ (fresh.getBounds(), juce::Rectangle<int> (0, 0, 320, 160));

    EXPECT_EQ (dialog.getWidth(), 600);
    EXPECT_EQ (dialog.getHeight(), 210);
    EXPECT_EQ (label (dialog, "lblTitle").getBounds(), juce::Rectangle<int> (10, 10, 590, 30));
    EXPECT_EQ (label (dialog, "lblMessage").getBounds(), juce::Rectangle<int> (10, 35, 590, 150));
    // The two buttons, 120 x 40 at y 160 (50 above the bottom), sit 60 apart around the centre x
    // of 300: Cancel ends at 270, OK starts at 330.
    EXPECT_EQ (button (dialog, "Cancel").getBounds(), juce::Rectangle<int> (150, 160, 120, 40));
    EXPECT_EQ (button (dialog, "OK").getBounds(), juce::Rectangle<int> (330, 160, 120, 40));
    EXPECT_FALSE (dialog.isVisible());
}

TEST_F (InnerDialogTest, SplitsTheAutoCloseDelayOffTheOkText)
{
    // The text is what comes before the first bar; the delay is the leading integer after it, read
    // past spaces and a plus sign, negatives giving 0 and overflow clamped to int max; "Go||500"
    // gives 0 because the part after the first bar starts with another bar.
    const struct { const char* okText; const char* text; int ms; } cases[] = {
        { "OK",             "OK",    0 },
        { "OK|2000",        "OK",    2000 },
        { "OK|",            "OK",    0 },     // nothing after the bar
        { "OK|soon",        "OK",    0 },     // letters after the bar
        { "OK|1000|2500",   "OK",    1000 },  // the first number wins
        { "OK| 2500",       "OK",    2500 },
        { "OK|+750ms",      "OK",    750 },
        { "OK|-300",        "OK",    0 },
        { "OK|0",           "OK",    0 },
        { "OK|99999999999", "OK",    std::numeric_limits<int>::max() },
        { "|500",           "",      500 },
        { "Go||500",        "Go",    0 },
    };

    for (const auto& c : cases)
    {
        const auto split = InnerDialog::splitOkText (c.okText);
        EXPECT_EQ (split.text, juce::String (c.text)) << c.okText;
        EXPECT_EQ (split.autoCloseMs, c.ms) << c.okText;
    }
}

TEST_F (InnerDialogTest, AMessageHasOneCentredButtonAndAQuestionTwo)
{
    // The delay after the bar is split off, so the button shows "OK" alone.
    tell ("OK|2000");

    EXPECT_TRUE (isOpen());
    // Centred in the window: (1065 - 600) / 2 = 232 and (752 - 210) / 2 = 271.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (232, 271, 600, 210));
    EXPECT_EQ (label (dialog, "lblTitle").getText(), "Done");
    EXPECT_EQ (label (dialog, "lblMessage").getText(), "Program stored.");
    EXPECT_EQ (button (dialog, "OK").getButtonText(), "OK");
    // A message's only button is centred: 300 - 60 = 240.
    EXPECT_EQ (button (dialog, "OK").getBounds(), juce::Rectangle<int> (240, 160, 120, 40));
    EXPECT_FALSE (button (dialog, "Cancel").isVisible());
    // The sibling is blocked while the dialog is modal and freed once it closes.
    EXPECT_TRUE (sibling.isCurrentlyBlockedByAnotherModalComponent());

    click ("OK");
    pumpMessages (10);
    EXPECT_FALSE (isOpen());
    EXPECT_FALSE (sibling.isCurrentlyBlockedByAnotherModalComponent());

    ask();
    EXPECT_TRUE (isOpen());
    EXPECT_EQ (button (dialog, "OK").getButtonText(), "Yeah!");
    EXPECT_EQ (button (dialog, "Cancel").getButtonText(), "Nope");
    // A question moves OK back to the right-hand place beside the shown Cancel.
    EXPECT_EQ (button (dialog, "OK").getBounds(), juce::Rectangle<int> (330, 160, 120, 40));
    EXPECT_TRUE (button (dialog, "Cancel").isVisible());
}

TEST_F (InnerDialogTest, AnswersOneForTheRightButtonAndZeroForTheLeftOrEscape)
{
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const juce::KeyPress shiftEscape (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0);

    // keyPressed returns false for both Escape presses, yet only plain Escape answers 0 and
    // closes; Shift+Escape gives no answer and leaves the question open.
    const struct { const char* what; std::function<void (InnerDialogTest&)> answer; std::vector<int> expected; } cases[] = {
        { "right button", [] (InnerDialogTest& t) { t.click ("OK"); },       { 1 } },
        { "left button",  [] (InnerDialogTest& t) { t.click ("Cancel"); },   { 0 } },
        { "ESC",          [&] (InnerDialogTest& t) { EXPECT_FALSE (t.dialog.keyPressed (escape, &t.dialog)); }, { 0 } },
        { "Shift+ESC",    [&] (InnerDialogTest& t) { EXPECT_FALSE (t.dialog.keyPressed (shiftEscape, &t.dialog)); }, {} },
    };

    for (const auto& c : cases)
    {
        answers.clear();
        ask();
        c.answer (*this);
        pumpMessages (10);

        EXPECT_EQ (answers, c.expected) << c.what;
        EXPECT_EQ (isOpen(), c.expected.empty()) << c.what;

        // A question still open is closed with Cancel so the next case starts with the dialog
        // closed; its 0 is cleared at the top of the loop.
        if (isOpen())
            click ("Cancel");
    }
}

TEST_F (InnerDialogTest, ClosesAMessageAfterItsDelayOrEarlierOnEscape)
{
    // A delay far beyond one pump, so that a machine under load that stalls the pump still finds
    // the message open after it.
    tell ("OK|400");
    pumpMessages (20);
    EXPECT_TRUE (isOpen());
    // Well past the 400 ms delay, so the message has closed by itself.
    pumpMessages (600);
    EXPECT_FALSE (isOpen());

    tell ("OK|2000");
    // Escape closes a message at once, long before its delay.
    dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &dialog);
    EXPECT_FALSE (isOpen());

    // "soon" is no number, so there is no delay and the message stays open.
    tell ("OK|soon");
    pumpMessages (100);
    EXPECT_TRUE (isOpen());
}

TEST_F (InnerDialogTest, APendingAutoCloseNeverClosesALaterShowing)
{
    // Closed by hand, then shown again before the first delay ends.
    tell ("OK|60");
    // Closed by hand within the 60 ms; the new message without delay must outlive the first timer.
    click ("OK");
    tell ("OK");
    pumpMessages (150);
    EXPECT_TRUE (isOpen());
    click ("OK");

    // Shown again over itself while still open.
    tell ("OK|60");
    // The second showing's 1000 ms delay replaces the first one's 60 ms.
    tell ("OK|1000");
    pumpMessages (150);
    EXPECT_TRUE (isOpen());
    click ("OK");

    // A question never closes by itself, whatever its OK text says.
    tell ("OK|60");
    // The question replaces the message and strips "|60" from its button, but sets no timer.
    dialog.Show ("Store", "Store?", "Yeah!|60", "Nope", recordAnswer());
    pumpMessages (150);
    EXPECT_TRUE (isOpen());
    EXPECT_TRUE (answers.empty());
    EXPECT_EQ (button (dialog, "OK").getButtonText(), "Yeah!");
}

TEST_F (InnerDialogTest, AnAutoCloseAfterTheDialogIsGoneDoesNothing)
{
    auto doomed = std::make_unique<InnerDialog>();
    window.addChildComponent (*doomed);
    doomed->setDialogHeight (210);
    doomed->Show ("Done", "Program stored.", "OK|30", "CANCEL", nullptr);
    // Destroyed with a 30 ms auto-close pending; the 100 ms pump lets it come due, and passing
    // means it touched nothing.
    doomed.reset();

    pumpMessages (100);
    SUCCEED();
}

TEST_F (InnerDialogTest, ShowingOverAnOpenQuestionAnswersItCancelled)
{
    std::vector<int> newAnswers;
    ask();
    // Showing over an open question answers the old callback 0 at once, before any pump.
    dialog.Show ("Delete", "Delete it?", "Yeah!", "Nope",
                 juce::ModalCallbackFunction::create ([&] (int r) { newAnswers.push_back (r); }));

    EXPECT_EQ (answers, std::vector<int> { 0 });
    EXPECT_TRUE (isOpen());
    EXPECT_EQ (label (dialog, "lblTitle").getText(), "Delete");

    click ("OK");
    pumpMessages (10);
    // The right button's answer goes only to the newer question's callback.
    EXPECT_EQ (answers, std::vector<int> { 0 });
    EXPECT_EQ (newAnswers, std::vector<int> { 1 });

    // A message over a question cancels it too.
    answers.clear();
    ask();
    tell();
    EXPECT_EQ (answers, std::vector<int> { 0 });
    EXPECT_FALSE (button (dialog, "Cancel").isVisible());
}

TEST_F (InnerDialogTest, AnAnswerMayShowTheNextMessage)
{
    // The answer callback runs as the question closes and may Show at once; the message it shows
    // must stay open and keep its own layout.
    dialog.Show ("Store", "Store?", "Yeah!", "Nope", juce::ModalCallbackFunction::create ([this] (int r)
    {
        if (r == 1)
            tell ("OK|2000");
    }));

    click ("OK");

    EXPECT_TRUE (isOpen());
    EXPECT_EQ (label (dialog, "lblMessage").getText(), "Program stored.");
    EXPECT_FALSE (button (dialog, "Cancel").isVisible());
}

TEST_F (InnerDialogTest, AQuestionOpenAtDestructionIsReleased)
{
    // The callback holds a copy of token, so its use count shows whether the callback still
    // exists.
    auto token = std::make_shared<int> (0);
    {
        InnerDialog doomed;
        window.addChildComponent (doomed);
        doomed.setDialogHeight (210);
        doomed.Show ("Store", "Store?", "Yeah!", "Nope",
                     juce::ModalCallbackFunction::create ([token] (int) { ++*token; }));
    }
    pumpMessages (10);
    // A count of 1 means the callback was destroyed; a value of 0 means it was never called.
    EXPECT_EQ (token.use_count(), 1);
    EXPECT_EQ (*token, 0);
}

TEST_F (InnerDialogTest, IsDraggedByItsSurfaceAndCentredAgainByTheNextShow)
{
    tell();
    const auto start = dialog.getPosition();
    const auto now = juce::Time::getCurrentTime();
    // at is the pointer position and down the press position, both in the dialog's coordinates.
    auto event = [&] (juce::Point<float> at, juce::Point<float> down)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, 0, 0, 0, 0,
                                 &dialog, &dialog, now, down, now, 1, false);
    };

    dialog.mouseDown (event ({ 300.0f, 5.0f }, { 300.0f, 5.0f }));
    // The dialog moves by the pointer's offset from the press: (100 - 300, -200 - 5) = (-200,
    // -205).
    dialog.mouseDrag (event ({ 100.0f, -200.0f }, { 300.0f, 5.0f }));
    EXPECT_EQ (dialog.getPosition(), start + juce::Point<int> (-200, -205));   // partly outside: no constrainer

    click ("OK");
    tell();
    // The next Show centres it again at 232, 271.
    EXPECT_EQ (dialog.getPosition(), juce::Point<int> (232, 271));
}
