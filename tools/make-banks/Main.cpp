// Builds the seven factory bank files from their text sources:
//   zk_make_banks <folder of the .txt sources> <output folder>
// Every bank is checked before anything is written; a file is replaced only when its bank
// built whole, through a temporary file.

#include "FactoryBanks.h"
#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: zk_make_banks <source folder> <output folder>\n";
        return 2;
    }

    const juce::File sourceDir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File outputDir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    std::vector<BuiltBank> banks;
    bool allBuilt = true;

    for (int i = 0; i < factoryBankCount; ++i)
    {
        banks.push_back (buildFactoryBank (sourceDir.getChildFile (factoryBankSourceFiles[i])));
        if (banks.back().error.isNotEmpty())
        {
            std::cerr << banks.back().error << "\n";
            allBuilt = false;
        }
    }

    if (! allBuilt)
        return 1;

    for (int i = 0; i < factoryBankCount; ++i)
    {
        const auto target = outputDir.getChildFile (bankFileNames[i]);
        const auto& image = banks[(size_t) i].image;

        if (! replaceFileContent (target, image.getData(), image.getSize()))
        {
            std::cerr << "could not write " << target.getFullPathName() << "\n";
            return 1;
        }
        std::cout << target.getFullPathName() << "\n";
    }
    return 0;
}
