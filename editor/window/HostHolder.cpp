/*
 * Keeps a SafePointer to the editor's latest non-null parent, updated by a listener held for the
 * editor's lifetime, and removes that parent's desktop window on request.
 */
#include "HostHolder.h"

HostHolder::HostHolder (juce::Component& e) : editor (e)
{
    editor.addComponentListener (this);
}

HostHolder::~HostHolder()
{
    editor.removeComponentListener (this);
}

void HostHolder::componentParentHierarchyChanged (juce::Component& component)
{
    if (auto* parent = component.getParentComponent())
        holder = parent;
}

void HostHolder::removeHoldersWindow()
{
    if (holder != nullptr && holder->isOnDesktop())
        holder->removeFromDesktop();
}
