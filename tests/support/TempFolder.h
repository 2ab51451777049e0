#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary folder, deleted with everything in it.
struct TempFolder
{
    // A fresh id rather than the first free name: tests run in parallel processes, and two of
    // them could otherwise pick the same name before either has made its folder.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("zk-test-" + juce::Uuid().toString());

    TempFolder()  { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }

    juce::File operator[] (const juce::String& name) const { return folder.getChildFile (name); }
};
