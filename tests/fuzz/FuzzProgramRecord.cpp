/*
 * Feeds each input to the program-image parser twice: as raw bytes, and laid over a valid init
 * image after its magic. Every accepted record is read in full.
 */
#include "FuzzRecordChecks.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ProgramRecord record;
    makeInitProgram (record, 0);

    if (parseProgramImage (data, size, record))
        readWholeRecord (record);

    const auto overlaid = overlayAfterMagic (makeProgramImage (record), data, size);

    if (parseProgramImage (overlaid.getData(), overlaid.getSize(), record))
        readWholeRecord (record);

    return 0;
}
