#include "FuzzRecordChecks.h"
#include <algorithm>
#include <vector>

// A bank is 857,088 bytes, far too long for inputs to be mutated at any speed. The input therefore
// only describes one record of a valid bank: its first byte picks the record, the rest is laid over
// that record from its start (the magic that makes a file a bank is the start of record 0).
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static std::vector<ProgramRecord> bank (bankProgramCount);
    static const juce::MemoryBlock validImage = []
    {
        for (int n = 0; n < bankProgramCount; ++n)
            makeInitProgram (bank[(size_t) n], n);
        return makeBankImage (bank.data());
    }();

    // One bank image of exactly the file's size, reused: copying it for every input would cost more
    // than reading it.
    static juce::MemoryBlock image = validImage;

    // The input as a whole file, which only its size check can refuse.
    if (parseBankImage (data, size, bank.data()))
        readWholeRecord (bank[0]);

    if (size == 0)
        return 0;

    const auto index = (size_t) (data[0] % bankProgramCount);
    const auto offset = index * programRecordSize;
    const auto length = std::min (size - 1, programRecordSize);
    auto* record = static_cast<uint8_t*> (image.getData()) + offset;
    std::memcpy (record, data + 1, length);

    if (parseBankImage (image.getData(), image.getSize(), bank.data()))
    {
        readWholeRecord (bank[0]);
        readWholeRecord (bank[index]);
    }

    std::memcpy (record, static_cast<const uint8_t*> (validImage.getData()) + offset, length);
    return 0;
}
