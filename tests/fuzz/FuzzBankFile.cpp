#include "FuzzRecordChecks.h"
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static std::vector<ProgramRecord> bank (bankProgramCount);
    static const juce::MemoryBlock validImage = []
    {
        for (int n = 0; n < bankProgramCount; ++n)
            makeInitProgram (bank[(size_t) n], n);
        return makeBankImage (bank.data());
    }();

    if (parseBankImage (data, size, bank.data()))
        readWholeRecord (bank[0]);

    // The input over the first records of a valid bank, so that it gets past the size and magic.
    const auto overlaid = overlayAfterMagic (validImage, data, size);

    if (parseBankImage (overlaid.getData(), overlaid.getSize(), bank.data()))
    {
        readWholeRecord (bank[0]);
        readWholeRecord (bank[1]);
    }

    return 0;
}
