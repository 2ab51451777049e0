/*
 * Builds the service set the plug-in runs with: a data folder under the user's application-data
 * directory, the system millisecond clock and the framework logger. The editor factory, factory
 * banks and VST3 notifier keep their empty defaults.
 */
#include "CoreServices.h"
#include "PluginIdentity.h"

juce::String CoreServices::defaultDataFolder()
{
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();
    // Joined with "/" and ending with one, as dataFolder requires.
    return base + "/" + PluginIdentity::manufacturer + "/" + PluginIdentity::name + "/";
}

CoreServices CoreServices::system()
{
    return { defaultDataFolder(), [] { return juce::Time::currentTimeMillis(); },
             [] (const juce::String& line) { juce::Logger::writeToLog (line); } };
}
