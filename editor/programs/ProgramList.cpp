/*
 * Shows the programs of the current bank as a grid of clickable labels and turns clicks, drags and
 * a context menu into calls on the owner's callbacks. showPage stores the page and mode, rebuilds
 * the labels and fades the list in or out. Each label is named with the entry prefix and its
 * number, which is how the mouse handlers find the program under the pointer. A press records the
 * source entry; the release picks a target entry or the bin, then selects, stores, swaps or
 * deletes. Swap and delete ask first through the dialog, and every later answer goes through a
 * SafePointer so it does nothing once the list is gone.
 */
#include "ProgramList.h"
#include <editor/dialogs/PlainEscape.h>
#include "BankDisplayNames.h"
#include <ImageData.h>

namespace
{
    const juce::String entryPrefix ("Entry_");
    // The target for a drop on the bin, kept apart from -1, which means no target.
    constexpr int binTarget = -2;
    constexpr int fadeMs = 150;
    // Menu item ids are nonzero because a popup menu reports 0 when it is dismissed.
    constexpr int copyItem = 1, pasteItem = 2;

    juce::Image embedded (const void* data, int size)  { return juce::ImageCache::getFromMemory (data, size); }

    // For example, numbered (5, "Bass") gives "5 [Bass]".
    juce::String numbered (int n, const juce::String& name)  { return juce::String (n) + " [" + name + "]"; }
}

ProgramList::ProgramList (Zanthor_kyxAudioProcessor& p, InnerDialog& d, EditorServices& s)
    : processor (p), dialog (d), services (s)
{
    setSize (1065, 700);
    setWantsKeyboardFocus (true);
    // The list listens to its own keys so that Escape can close it.
    addKeyListener (this);
}

ProgramList::~ProgramList()
{
    removeKeyListener (this);
}

// Reads the program number back from a label's name, or gives -1 for any other component:
// "Entry_12" gives 12, while "Entry_", "Entry_1a" and a number at or past bankProgramCount give
// -1.
int ProgramList::entryIndexOf (const juce::Component* c) const
{
    if (c == nullptr || ! c->getName().startsWith (entryPrefix))
        return -1;

    const auto digits = c->getName().substring (entryPrefix.length());
    const auto n = digits.getIntValue();
    return digits.containsOnly ("0123456789") && digits.isNotEmpty() && n < bankProgramCount ? n : -1;
}

// Serves for both showing and hiding. The mode and page are stored first, even when hiding, so
// that paint and the mouse handlers see them; only a page within the bank range changes the title,
// and any other keeps the last one.
void ProgramList::showPage (bool visible, int newPage, bool newSelectMode)
{
    selectMode = newSelectMode;
    page = newPage;

    if (selectMode)
        repaint();

    if (page >= 0 && page < bankFileCount)
    {
        const juce::String name (bankDisplayNames[page]);
        const bool user = page == userPage;
        titleColour = juce::Colour (user ? 0xff55ff00 : 0xffbbaa00);
        title = "PROGRAM LIST : " + name + (user ? " : Your Presets" : " : Factory Presets");
    }

    auto& animator = juce::Desktop::getInstance().getAnimator();

    if (visible)
    {
        // Rebuilt on each showing so the names and the highlighted current program match what is
        // in memory.
        buildEntries();
        animator.fadeIn (this, fadeMs);
        // Focus lets the key listener see Escape.
        grabKeyboardFocus();
    }
    else if (isVisible())
    {
        // Only a list that is showing is faded out.
        animator.fadeOut (this, fadeMs);
    }
}

void ProgramList::buildEntries()
{
    // The earlier source and target are forgotten too, so a rebuild after a swap starts with no
    // drag in progress.
    entries.clear();
    sourceIndex = targetIndex = -1;

    for (int n = 0; n < bankProgramCount; ++n)
    {
        // Entries fill columns of 16 from top to bottom; program 37 sits in column 2, row 5.
        const auto column = n / 16, row = n % 16;
        const auto name = processor.bankProgramName (n);
        // The current program is highlighted; the other columns alternate between two shades by
        // parity.
        const auto background = name == currentName ? 0xff918b43 : (column % 2 == 0 ? 0xff47432c : 0xff2b291b);

        // The name "Entry_<n>" is what entryIndexOf reads back.
        auto* label = entries.add (new juce::Label (entryPrefix + juce::String (n),
                                                    juce::String::formatted ("%03d", n) + ": " + name));
        label->setBounds (listArea.getX() + 2 + column * (entryWidth + 2),
                          listArea.getY() + 34 + row * (entryHeight + 4), entryWidth, entryHeight);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (background));
        label->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // Mouse events on a label reach the list's own handlers, which find the entry from the
        // event component's name.
        label->addMouseListener (this, true);
        addAndMakeVisible (label);

        // Init programs show greyed: "Init" as a word of its own, in any position.
        if (name.indexOfWholeWord ("Init") >= 0)
            label->setColour (juce::Label::textColourId, juce::Colour (0xff555555));
    }
}

// binArea is set only here, on a paint of the user page; on other pages it keeps its last value.
void ProgramList::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const bool user = page == userPage;

    g.fillAll (juce::Colour (0xa0000000));
    g.setColour (juce::Colour (0xff000000));
    g.fillRect (listArea);
    g.setColour (juce::Colour (0xff555555));
    g.fillRect (listArea.withHeight (30));
    g.setColour (juce::Colour (0xff808080));
    g.drawRect (listArea, 2);

    g.setOpacity (0.5f);
    g.drawImageWithin (embedded (ImageData::honeycomb_png, ImageData::honeycomb_pngSize), 0, 0, w, 90,
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    g.setColour (juce::Colour (0xaa000000).withMultipliedAlpha (0.5f));
    g.fillRect (listArea.reduced (180, 0));
    g.setOpacity (1.0f);

    g.setColour (titleColour);
    g.setFont (24.0f);
    g.drawFittedText (title, listArea.withHeight (30), juce::Justification::centred, 1);

    const auto lock = user ? embedded (ImageData::lock_open_png, ImageData::lock_open_pngSize)
                           : embedded (ImageData::lock_close_png, ImageData::lock_close_pngSize);
    g.drawImage (lock, juce::Rectangle<float> (26.0f, (float) listArea.getY(), 32.0f, 28.0f));

    const juce::Rectangle<int> hintArea (90, h - 90, w - 180, 30);
    g.setFont (19.0f);

    if (user)
    {
        g.setColour (juce::Colours::white);
        g.drawFittedText ("[Only in this 'USER Sounds' page you can drag and swap or delete any of the programs. "
                          "Use [WRITE] to save a new program.]", hintArea, juce::Justification::centred, 1);
        // The drop zone for deletion, at the right end of the title bar; mouseUp tests releases
        // against it.
        binArea = { listArea.getWidth() - 107, listArea.getY(), 102, 34 };
        g.drawImage (embedded (ImageData::bin_png, ImageData::bin_pngSize), binArea.toFloat());
    }
    else
    {
        g.setColour (juce::Colour (0xffffffcc));
        g.drawFittedText ("[You can rename, modify and save the Factory programs by using the 'Overwrite' in the FILE menu]",
                          hintArea, juce::Justification::centred, 1);
    }
}

void ProgramList::mouseDown (const juce::MouseEvent& e)
{
    const auto n = entryIndexOf (e.eventComponent);

    // A press off the entries names no program, so a drag from there can never name one.
    sourceIndex = n;

    if (n < 0)
        return;

    auto* label = entries[n];
    // Brought to the front so it draws over the other labels while it is dragged.
    label->toFront (false);
    // A drag starts on any page, but mouseDrag moves the label only on the user page.
    dragger.startDraggingComponent (label, e);

    if (e.mods.isPopupMenu())
        showEntryMenu (n);
}

// The menu answers later, and the SafePointer drops the answer if the list has been deleted by
// then.
void ProgramList::showEntryMenu (int n)
{
    juce::PopupMenu menu;
    menu.addItem (copyItem, "Copy");
    menu.addItem (pasteItem, "Paste");

    services.showMenu (menu, juce::PopupMenu::Options(), [safe = SafePointer<ProgramList> (this), n] (int result)
    {
        if (safe == nullptr)
            return;

        // Copy only marks the clicked entry as the target and leaves the copy itself to the owner.
        if (result == copyItem && safe->onCopyProgram)
        {
            safe->targetIndex = n;
            safe->onCopyProgram();
        }
        else if (result == pasteItem)
        {
            // A host may load another bank while the box is up (a state restore); the paste must
            // not land in programs the user did not see listed.
            const auto listedBank = safe->processor.currentBank.load();

            // The paste waits until the warning is dismissed and runs only if the owner set
            // onPasteProgram.
            safe->services.showMessage (juce::MessageBoxIconType::WarningIcon, "Warning", "Paste and save Bank", [safe, n, listedBank]
            {
                if (safe == nullptr || ! safe->onPasteProgram)
                    return;

                if (safe->processor.currentBank.load() != listedBank)
                {
                    safe->services.showMessage (juce::MessageBoxIconType::WarningIcon, "Warning",
                                                "The programs listed are no longer those in memory, so nothing was pasted.", {});
                    return;
                }

                safe->targetIndex = n;
                safe->onPasteProgram();
            });
        }
    });
}

// Off the user page the label stays where it is, yet mouseUp still sees a drag and looks for a
// target.
void ProgramList::mouseDrag (const juce::MouseEvent& e)
{
    const auto n = entryIndexOf (e.eventComponent);

    if (page == userPage && n >= 0)
        dragger.dragComponent (entries[n], e, nullptr);
}

void ProgramList::mouseUp (const juce::MouseEvent& e)
{
    // The target of a drag is the first entry other than the source under the release point; a
    // drop on the bin overrides it.
    if (e.mouseWasDraggedSinceMouseDown())
    {
        const auto p = e.getEventRelativeTo (this).getPosition();

        for (int i = 0; i < entries.size(); ++i)
        {
            if (i != sourceIndex && entries[i]->getBounds().contains (p))
            {
                targetIndex = i;
                break;
            }
        }

        if (binArea.contains (p))
            targetIndex = binTarget;
    }
    else if (const auto n = entryIndexOf (e.eventComponent); n >= 0)
    {
        targetIndex = n;

        if (! selectMode)
        {
            if (onStoreProgram)
                onStoreProgram();

            hide();
            return;
        }
    }

    // A target with no source, or the same one as the source, selects that program and closes the
    // list. A different target asks to swap, the bin asks to delete, and anything else closes. For
    // example, pressing on 3 and releasing on 3 selects 3, while releasing on 7 on the user page
    // asks to swap 3 and 7.
    if (targetIndex >= 0 && (sourceIndex < 0 || sourceIndex == targetIndex))
    {
        if (onSelectProgram)
            onSelectProgram (targetIndex);

        hide();
    }
    else if (targetIndex >= 0)
    {
        // Off the user page a drop on another entry does nothing, and the list stays open.
        if (onSwapPrograms && page == userPage)
            askSwap (sourceIndex, targetIndex);
    }
    else if (targetIndex == binTarget)
    {
        if (onDeleteProgram && page == userPage && sourceIndex >= 0)
            askDelete (sourceIndex);
    }
    else
    {
        hide();
    }
}

void ProgramList::askSwap (int source, int target)
{
    const auto message = "Are you sure you want to swap these programs?\n\nSource: "
                       + numbered (source, processor.bankProgramName (source))
                       + "\nDestination: " + numbered (target, processor.bankProgramName (target));

    // A nonzero result means YES. The labels are rebuilt after either answer, which also puts a
    // dragged label back in its place.
    dialog.Show ("SWAP PROGRAMS?", message, "YES", "NO",
                 juce::ModalCallbackFunction::create ([safe = SafePointer<ProgramList> (this), source, target] (int result)
    {
        if (safe == nullptr)
            return;

        if (result != 0 && safe->onSwapPrograms)
            safe->onSwapPrograms (source, target);

        safe->buildEntries();
    }));
}

void ProgramList::askDelete (int source)
{
    // The same flow as askSwap, for one program and the bin.
    dialog.Show ("DELETE!?", "Are you sure you want to delete this?\n\nSource: " + numbered (source, processor.bankProgramName (source)),
                 "YES", "NO",
                 juce::ModalCallbackFunction::create ([safe = SafePointer<ProgramList> (this), source] (int result)
    {
        if (safe == nullptr)
            return;

        if (result != 0 && safe->onDeleteProgram)
            safe->onDeleteProgram (source);

        safe->buildEntries();
    }));
}

// Returns false even after Escape, so the key is not consumed here and other listeners still get
// it.
bool ProgramList::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (isPlainEscape (key))
        hide();

    return false;
}
