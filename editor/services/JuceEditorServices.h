#pragma once

#include "EditorServices.h"
#include <memory>

// The editor's requests, answered by the framework's asynchronous boxes, menus and choosers, so
// that no nested modal loop runs inside the host's own event loop. Boxes are centred on the
// given component. A chooser still open when this object goes away is closed without an answer.
class JuceEditorServices final : public EditorServices
{
public:
    explicit JuceEditorServices (juce::Component& boxParent);
    ~JuceEditorServices() override;

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title,
                      const juce::String& text, std::function<void()> onClosed,
                      const juce::String& buttonText = {}) override;
    void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title,
                      const juce::String& text, const juce::String& okText,
                      const juce::String& cancelText, std::function<void (bool)> onAnswer) override;
    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                   std::function<void (int)> onResult) override;
    void chooseFileToOpen (const juce::String& title, const juce::File& startFolder,
                           const juce::String& patterns, std::function<void (const juce::File&)> onChosen) override;
    void chooseFileToSave (const juce::String& title, const juce::File& startFile,
                           const juce::String& patterns, std::function<void (const juce::File&)> onChosen) override;
    void copyToClipboard (const juce::String& text) override;
    juce::String readClipboard() override;
    bool openInBrowser (const juce::URL& url) override;
    juce::File desktopFolder() override;
    juce::File workingFolder() override;

private:
    // A closed menu, box or chooser may leave its picture on the editor: the host does not
    // always pass on the window system's request to redraw what it covered.
    static void repaintAfterClosing (juce::Component::SafePointer<juce::Component> parent);

    void launchChooser (int flags, const juce::String& title, const juce::File& start,
                        const juce::String& patterns, std::function<void (const juce::File&)> onChosen);

    juce::Component::SafePointer<juce::Component> boxParent;
    std::unique_ptr<juce::FileChooser> chooser;
};
