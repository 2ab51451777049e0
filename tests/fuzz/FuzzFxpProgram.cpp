#include "FuzzRecordChecks.h"
#include <core/FxpProgram.h>
#include <cstdlib>

// Any bytes: no fault, and every imported step lies within its parameter's range.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ProgramRecord record;
    makeInitProgram (record, 0);

    if (! parseFxpProgram (data, size, record))
        return 0;

    readWholeRecord (record);

    for (int i = 0; i < numParameters; ++i)
        if (record.params[i].value < 0 || record.params[i].value > parameterTable[i].max)
            std::abort();

    return 0;
}
