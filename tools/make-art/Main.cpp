// zk_make_art [output-folder]
// zk_make_art --preview <folder>   writes preview-100.png and preview-60.png (the panel with
//                                  every control in place at zoom 1.0 and 0.6) and
//                                  preview-about.png (the about screen), for review
//
// Draws every picture of the editor and writes it as <name>.png into the output folder
// (default: the source tree's resources/images). A file whose content would not change is
// left alone, so an unchanged picture does not trigger a rebuild of the embedded resources.

#include "Catalogue.h"
#include "Preview.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, out))
        return {};
    return out.getMemoryBlock();
}

// Returns false when the file could not be written; an unchanged file counts as written.
bool writeIfChanged (const juce::File& target, const juce::MemoryBlock& data, bool& changed)
{
    juce::MemoryBlock existing;
    changed = ! (target.existsAsFile() && target.loadFileAsData (existing) && existing == data);
    if (! changed)
        return true;

    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.write (data.getData(), data.getSize()))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
}

namespace
{
int writePreviews (const juce::File& folder)
{
    bool changed = false;
    for (auto [scale, name] : { std::pair<float, const char*> { 1.0f, "preview-100.png" }, { 0.6f, "preview-60.png" } })
    {
        const auto target = folder.getChildFile (name);
        if (! writeIfChanged (target, encodePng (Preview::composePanel (scale)), changed))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            return 1;
        }
    }
    return writeIfChanged (folder.getChildFile ("preview-about.png"), encodePng (Preview::composeAbout()), changed) ? 0 : 1;
}

int writePictures (const juce::File& folder)
{
    int failures = 0;
    for (const auto& spec : pictureCatalogue())
    {
        const auto data = encodePng (renderPicture (spec));
        const auto target = folder.getChildFile (juce::String (spec.name) + ".png");
        bool changed = false;

        if (data.isEmpty() || ! writeIfChanged (target, data, changed))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            ++failures;
            continue;
        }

        std::cout << (changed ? "wrote     " : "unchanged ") << spec.name << ".png  " << spec.width << " x "
                  << spec.height << ", " << spec.frames << (spec.frames == 1 ? " frame\n" : " frames\n");
    }
    return failures == 0 ? 0 : 1;
}
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    const bool preview = argc > 1 && juce::String (argv[1]) == "--preview";
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = preview  ? cwd.getChildFile (argc > 2 ? argv[2] : ".")
                        : argc > 1 ? cwd.getChildFile (argv[1])
                                   : juce::File (ZK_SOURCE_DIR).getChildFile ("resources/images");

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    try
    {
        return preview ? writePreviews (folder) : writePictures (folder);
    }
    catch (const std::exception& e)
    {
        std::cerr << "zk_make_art: " << e.what() << "\n";
        return 1;
    }
}
