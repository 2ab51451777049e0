/*
 * Implements the in-window message box. Show fills the labels, lays the buttons out for a question
 * or a message, fades the dialog in and makes it modal; close undoes all of that and hands the
 * result to the stored callback. The two share the fields open, openQuestion, focusBefore and
 * showingSerial, and every Show and every close bumps showingSerial, which is how a delayed
 * auto-close recognises a stale showing. setDialogHeight should run before the first Show, since
 * Show places the buttons using the width and the button margin that it sets.
 */
#include "InnerDialog.h"
#include "PlainEscape.h"
#include <limits>

namespace
{
    // Leading blanks and a sign, then digits up to the first other character; held to int's
    // range, since the text may come from anywhere.
    int leadingInteger (const juce::String& text)
    {
        // Walks the text in place: for "  -42x" it skips two blanks, notes the minus, reads 4 and
        // 2, stops at x and gives -42.
        auto p = text.getCharPointer();

        while (p.isWhitespace())
            ++p;

        // A lone sign with no digits, or text with no digits at all, leaves value at 0.
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;

        // Held in 64 bits and capped at int's maximum after each digit, so value * 10 never
        // overflows; a negative result therefore bottoms out at minus that maximum, one above
        // int's minimum.
        juce::int64 value = 0;
        for (; p.isDigit(); ++p)
            value = juce::jmin<juce::int64> (value * 10 + (*p - '0'), std::numeric_limits<int>::max());

        return (int) (negative ? -value : value);
    }

    // Gives both buttons the same black-and-grey look and sends their clicks to the dialog's
    // buttonClicked.
    void styleButton (juce::TextButton& button, juce::Button::Listener& listener)
    {
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5b5b5b));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button.addListener (&listener);
    }

    // The desktop's shared animator, used for every fade in and out.
    juce::ComponentAnimator& animator()    { return juce::Desktop::getInstance().getAnimator(); }
}

InnerDialog::InnerDialog()
    : titleLabel (std::make_unique<juce::Label> ("lblTitle", "TITLE")),
      messageLabel (std::make_unique<juce::Label> ("lblMessage", "label text")),
      cancelButton (std::make_unique<juce::TextButton> ("Cancel")),
      okButton (std::make_unique<juce::TextButton> ("OK"))
{
    titleLabel->setFont (juce::Font (22.0f, juce::Font::bold));
    titleLabel->setJustificationType (juce::Justification::centredLeft);
    titleLabel->setEditable (false, false, false);
    titleLabel->setColour (juce::Label::textColourId, juce::Colour (0xfff0f0f0));
    titleLabel->setColour (juce::Label::backgroundColourId, juce::Colour (0xff2a2a2a));

    messageLabel->setFont (juce::Font (18.0f, juce::Font::plain));
    messageLabel->setJustificationType (juce::Justification::centred);
    messageLabel->setEditable (false, false, false);
    messageLabel->setColour (juce::Label::textColourId, juce::Colour (0xfff0f0f0));
    messageLabel->setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));

    // Replaces the text the constructors set; every Show replaces it again.
    cancelButton->setButtonText ("CANCEL");
    okButton->setButtonText ("OK");
    styleButton (*cancelButton, *this);
    styleButton (*okButton, *this);

    // Focus plus a key listener on itself lets keyPressed see ESC while the dialog holds the
    // keyboard.
    setWantsKeyboardFocus (true);
    addKeyListener (this);

    addAndMakeVisible (*titleLabel);
    addAndMakeVisible (*messageLabel);
    addAndMakeVisible (*cancelButton);
    addAndMakeVisible (*okButton);

    // 320 by 160 until setDialogHeight sets the real size.
    setSize (dialogWidth, dialogHeight);
}

InnerDialog::~InnerDialog()
{
    removeKeyListener (this);
    okButton.reset();
    cancelButton.reset();
    messageLabel.reset();
    titleLabel.reset();
}

void InnerDialog::setDialogHeight (int height)
{
    dialogHeight = height;
    dialogWidth = 600;
    // With the width fixed at 600 the margin is 150, so a question's CANCEL sits at x 150 and OK
    // at 600 - 150 - 120 = 330, leaving 60 pixels between them.
    buttonMargin = (dialogWidth - 300) / 2;
    setSize (dialogWidth, dialogHeight);

    titleLabel->setBounds (10, 10, dialogWidth - 10, 30);
    // The message fills the space between title and buttons: for a height of 200 it is 140 tall,
    // and the buttons start at y 150.
    messageLabel->setBounds (10, 35, dialogWidth - 10, dialogHeight - 60);
    cancelButton->setBounds (buttonMargin, dialogHeight - 50, 120, 40);
    okButton->setBounds (dialogWidth - buttonMargin - 120, dialogHeight - 50, 120, 40);
}

InnerDialog::ButtonText InnerDialog::splitOkText (const juce::String& okText)
{
    // No bar means the whole text is the label and nothing closes by itself.
    if (! okText.containsChar ('|'))
        return { okText, 0 };

    juce::StringArray tokens;
    tokens.addTokens (okText, "|", "");
    // Only the first two pieces count. A missing second piece reads as an empty string and so as
    // 0, and jmax turns a negative delay into 0; "Done|1500ms" gives "Done" and 1500.
    return { tokens[0], juce::jmax (0, leadingInteger (tokens[1])) };
}

void InnerDialog::Show (const juce::String& title, const juce::String& message, const juce::String& okText,
                        const juce::String& cancelText, juce::ModalComponentManager::Callback* callback)
{
    // Owned from the first line, so the callback is freed on every path, even one where it is
    // never stored.
    std::unique_ptr<juce::ModalComponentManager::Callback> answer (callback);

    // Answering may lead the asker to show something new; this showing still wins.
    while (openQuestion != nullptr)
        answerOpenQuestion (0);

    // What had the keyboard before the first of a run of showings gets it back when the last one
    // closes, so that a browser's ESC works again after its question.
    if (auto* focused = getCurrentlyFocusedComponent(); ! open && focused != this && ! isParentOf (focused))
        focusBefore = focused;

    // Numbers this showing for the auto-close check below; close also bumps the serial, so a timer
    // armed before either one finds a different value.
    const auto thisShowing = ++showingSerial;
    open = true;

    // A child of the editor window; never placed on the desktop by itself.
    if (getParentComponent() != nullptr)
        centreWithSize (getWidth(), getHeight());

    animator().fadeIn (this, fadeMs);

    const auto ok = splitOkText (okText);
    titleLabel->setText (title, juce::dontSendNotification);
    messageLabel->setText (message, juce::dontSendNotification);
    okButton->setButtonText (ok.text);
    cancelButton->setButtonText (cancelText);

    // A callback makes this a two-button question; null makes it a one-button message.
    const bool isQuestion = answer != nullptr;
    openQuestion = std::move (answer);

    if (isQuestion)
    {
        // OK goes back to the right, since a previous message may have centred it.
        okButton->setBounds (dialogWidth - buttonMargin - 120, dialogHeight - 50, 120, 40);
        cancelButton->setVisible (true);
    }
    else
    {
        cancelButton->setVisible (false);
        // Centred alone: with width 600 it sits at x 240.
        okButton->setBounds ((dialogWidth - 120) / 2, dialogHeight - 50, 120, 40);
    }

    toFront (true);

    // A run of showings enters the modal state once; close always leaves it.
    if (! isCurrentlyModal (false))
        enterModalState (true, nullptr, false);

    if (! isQuestion && ok.autoCloseMs > 0)
    {
        // The SafePointer covers the dialog being destroyed before the delay ends, and thisShowing
        // covers it having been closed or shown again; either way the timer does nothing. An
        // expired timer closes with 1, as OK would.
        juce::Timer::callAfterDelay (ok.autoCloseMs, [dialog = SafePointer<InnerDialog> (this), thisShowing]
        {
            if (dialog != nullptr && dialog->showingSerial == thisShowing)
                dialog->close (1);
        });
    }
}

void InnerDialog::close (int result)
{
    // Makes a second close (a button after ESC, or the timer after a click) do nothing, so each
    // showing delivers one result.
    if (! open)
        return;

    open = false;
    // Invalidates any auto-close still waiting for this showing.
    ++showingSerial;
    exitModalState (result);
    animator().fadeOut (this, fadeMs);

    // The saved component gets the focus back only if it still exists and is on screen.
    if (auto* previous = focusBefore.getComponent(); previous != nullptr && previous->isShowing())
        previous->grabKeyboardFocus();

    focusBefore = nullptr;

    // Last, so that an asker who shows something new in its answer keeps it on screen.
    answerOpenQuestion (result);
}

void InnerDialog::answerOpenQuestion (int result)
{
    // The callback is moved out before it runs, so a Show called from inside it can store a new
    // question without this one being answered twice.
    if (auto question = std::move (openQuestion))
        question->modalStateFinished (result);
}

void InnerDialog::buttonClicked (juce::Button* button)
{
    // Only the two buttons report here: OK gives 1, CANCEL gives 0.
    close (button == okButton.get() ? 1 : 0);
}

bool InnerDialog::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (isPlainEscape (key))
        close (0);

    // Passed on in every case, so the host still sees the key.
    return false;
}

void InnerDialog::mouseDown (const juce::MouseEvent& e)
{
    // Raises the component that got the click and starts dragging the whole dialog from there.
    e.eventComponent->toFront (true);
    dragger.startDraggingComponent (this, e);
}

void InnerDialog::mouseDrag (const juce::MouseEvent& e)
{
    // No constrainer, so the dialog can be dragged partly outside its parent.
    dragger.dragComponent (this, e, nullptr);
}

void InnerDialog::paint (juce::Graphics& g)
{
    // An almost opaque dark fill; the labels and buttons draw on top of it.
    g.fillAll (juce::Colour (0xf0101010));
}
