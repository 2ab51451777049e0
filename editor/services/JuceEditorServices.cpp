/*
 * Implements EditorServices with JUCE's asynchronous alert boxes, popup menus and file choosers,
 * plus the system clipboard, the default web browser and the special folders. Boxes are attached
 * to the parent component, which is held through the SafePointer boxParent. Every continuation
 * repaints that parent once the box, menu or chooser has closed, then calls the caller's handler
 * if one was given. While a menu is open it carries a MenuClickShield over the editor, and the
 * member chooser keeps only the most recently launched file chooser.
 */
#include "JuceEditorServices.h"
#include "MenuClickShield.h"

JuceEditorServices::JuceEditorServices (juce::Component& parent)
    : boxParent (&parent)
{
}

JuceEditorServices::~JuceEditorServices() = default;

// Takes a SafePointer, so a window that closed before the answer arrived is simply skipped.
void JuceEditorServices::repaintAfterClosing (juce::Component::SafePointer<juce::Component> parent)
{
    // Where the menu or box lay is not known here: the whole window, once, is cheap enough.
    if (auto* window = parent.getComponent())
        window->repaint();
}

void JuceEditorServices::showMessage (juce::MessageBoxIconType icon, const juce::String& title,
                                      const juce::String& text, std::function<void()> onClosed,
                                      const juce::String& buttonText)
{
    // An empty buttonText is passed on as it is; the continuation ignores which button closed the
    // box.
    juce::AlertWindow::showMessageBoxAsync (icon, title, text, buttonText, boxParent.getComponent(),
        juce::ModalCallbackFunction::create ([done = std::move (onClosed), parent = boxParent] (int)
        {
            repaintAfterClosing (parent);

            if (done)
                done();
        }));
}

void JuceEditorServices::askOkCancel (juce::MessageBoxIconType icon, const juce::String& title,
                                      const juce::String& text, const juce::String& okText,
                                      const juce::String& cancelText, std::function<void (bool)> onAnswer)
{
    juce::AlertWindow::showOkCancelBox (icon, title, text, okText, cancelText, boxParent.getComponent(),
        juce::ModalCallbackFunction::create ([answer = std::move (onAnswer), parent = boxParent] (int result)
        {
            repaintAfterClosing (parent);

            if (answer)
                answer (result != 0);
        }));
}

void JuceEditorServices::showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                   std::function<void (int)> onResult)
{
    // Showing needs a non-const menu; a copy shares the custom entry components.
    juce::PopupMenu shown (menu);
    // The shield is made only while the parent component still exists; otherwise the menu shows
    // without one.
    std::shared_ptr<MenuClickShield> shield;

    if (auto* editor = boxParent.getComponent())
        shield = std::make_shared<MenuClickShield> (*editor);

    // The shield goes with the answer, which the framework sends after the closing click was handed out.
    shown.showMenuAsync (options, [done = std::move (onResult), parent = boxParent, shield] (int result) mutable
    {
        // The shield is released before the caller's handler runs, so that handler already sees
        // the editor without it.
        shield.reset();
        repaintAfterClosing (parent);

        if (done)
            done (result);
    });
}

void JuceEditorServices::chooseFileToOpen (const juce::String& title, const juce::File& startFolder,
                                           const juce::String& patterns, std::function<void (const juce::File&)> onChosen)
{
    launchChooser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                   title, startFolder, patterns, std::move (onChosen));
}

void JuceEditorServices::chooseFileToSave (const juce::String& title, const juce::File& startFile,
                                           const juce::String& patterns, std::function<void (const juce::File&)> onChosen)
{
    launchChooser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting,
                   title, startFile, patterns, std::move (onChosen));
}

void JuceEditorServices::launchChooser (int flags, const juce::String& title, const juce::File& start,
                                        const juce::String& patterns, std::function<void (const juce::File&)> onChosen)
{
    // One chooser at a time: a second request replaces (and so closes) the first without an answer.
    chooser = std::make_unique<juce::FileChooser> (title, start, patterns);
    // The chooser stays owned by the member until the next launch replaces it. A cancelled chooser
    // yields a default-constructed File, which the callers check for.
    chooser->launchAsync (flags, [done = std::move (onChosen), parent = boxParent] (const juce::FileChooser& fc)
    {
        repaintAfterClosing (parent);

        if (done)
            done (fc.getResult());
    });
}

void JuceEditorServices::copyToClipboard (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}

juce::String JuceEditorServices::readClipboard()
{
    return juce::SystemClipboard::getTextFromClipboard();
}

bool JuceEditorServices::openInBrowser (const juce::URL& url)
{
    return url.launchInDefaultBrowser();
}

juce::File JuceEditorServices::desktopFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
}

juce::File JuceEditorServices::workingFolder()
{
    return juce::File::getCurrentWorkingDirectory();
}
