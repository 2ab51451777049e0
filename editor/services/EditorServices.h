#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Everything the editor asks of the desktop around it: message and question boxes, popup menus,
// file choosers, the clipboard, the web browser and the user's folders. The product goes to the
// framework (JuceEditorServices); tests use a fake that records each request and answers at once.
//
// Every request is asynchronous: the answer arrives later through its continuation, or never when
// the editor closed meanwhile. A continuation that touches a component must therefore hold it
// through a juce::Component::SafePointer and do nothing once that is null.
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    // A box with one button, captioned buttonText or, when that is empty, the framework's "OK";
    // onClosed runs once it has been dismissed.
    virtual void showMessage (juce::MessageBoxIconType icon, const juce::String& title,
                              const juce::String& text, std::function<void()> onClosed,
                              const juce::String& buttonText = {}) = 0;

    // A box with two buttons; onAnswer gets true for okText, false for cancelText or dismissal.
    virtual void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title,
                              const juce::String& text, const juce::String& okText,
                              const juce::String& cancelText, std::function<void (bool)> onAnswer) = 0;

    // onResult gets the chosen item's id, or 0 when the menu was dismissed.
    virtual void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                           std::function<void (int)> onResult) = 0;

    // onChosen gets the chosen file, or a default-constructed juce::File when cancelled.
    virtual void chooseFileToOpen (const juce::String& title, const juce::File& startFolder,
                                   const juce::String& patterns, std::function<void (const juce::File&)> onChosen) = 0;
    virtual void chooseFileToSave (const juce::String& title, const juce::File& startFile,
                                   const juce::String& patterns, std::function<void (const juce::File&)> onChosen) = 0;

    virtual void copyToClipboard (const juce::String& text) = 0;
    virtual juce::String readClipboard() = 0;
    virtual bool openInBrowser (const juce::URL& url) = 0;

    virtual juce::File desktopFolder() = 0;
    virtual juce::File workingFolder() = 0;
};
