#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Follows the component a host's plug-in client puts the editor into, which owns the desktop
// window inside the host's window, and lets the editor take that window away when it goes (see
// the editor's destructor). The client removes the editor from its holder before deleting it, so
// the holder is remembered from the last time the editor had one.
class HostHolder : private juce::ComponentListener
{
public:
    explicit HostHolder (juce::Component& editor);
    ~HostHolder() override;

    // Destroys the holder's desktop window now, when the holder is still there and has one.
    void removeHoldersWindow();

private:
    void componentParentHierarchyChanged (juce::Component& component) override;

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> holder;
};
