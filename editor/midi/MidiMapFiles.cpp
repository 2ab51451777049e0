/*
 * Wraps the editor services' file choosers for MIDI map files. The caller supplies what to do with
 * the chosen path, and each chooser callback does nothing once the owning component is gone or the
 * user cancels.
 */
#include "MidiMapFiles.h"
#include <editor/services/EditorServices.h>

namespace MidiMapFiles
{
    void open (juce::Component& owner, EditorServices& services,
               std::function<bool (const juce::String&)> load, std::function<void()> afterLoad)
    {
        services.chooseFileToOpen ("Open file...", services.workingFolder(), "*",
            [safe = juce::Component::SafePointer<juce::Component> (&owner), &services,
             load = std::move (load), afterLoad = std::move (afterLoad)] (const juce::File& file)
            {
                // An empty File is what a cancelled chooser returns.
                if (safe == nullptr || file == juce::File())
                    return;

                if (! load (file.getFullPathName()))
                    services.showMessage (juce::MessageBoxIconType::WarningIcon, "MIDI Map",
                                          "This file does not contain a valid MIDI map", {}, "Ouch...");

                // afterLoad runs, when given, whether or not the load worked.
                if (afterLoad)
                    afterLoad();
            });
    }

    void save (juce::Component& owner, EditorServices& services, std::function<void (const juce::String&)> save)
    {
        // Proposes MidiMap.xml in the working folder; "*" shows every file.
        services.chooseFileToSave ("Save as...", services.workingFolder().getChildFile ("MidiMap.xml"), "*",
            [safe = juce::Component::SafePointer<juce::Component> (&owner), save = std::move (save)] (const juce::File& file)
            {
                if (safe != nullptr && file != juce::File())
                    save (file.getFullPathName());
            });
    }
}
