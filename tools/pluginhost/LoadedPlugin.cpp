/*
 * Chooses the loader by file extension alone: ".vst3" goes to the VST3 loader, ".so" to the VST2
 * loader, and anything else fails with a message.
 */
#include "LoadedPlugin.h"

std::unique_ptr<LoadedPlugin> loadPlugin (const juce::File& file, juce::String& error)
{
    if (file.hasFileExtension ("vst3"))
        return loadVst3Plugin (file, error);

    if (file.hasFileExtension ("so"))
        return loadVst2Plugin (file, error);

    error = "Not a plug-in (expected a .vst3 bundle or a .so): " + file.getFullPathName();
    return nullptr;
}
