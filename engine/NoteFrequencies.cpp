/*
 * Each entry is the previous one times a fixed ratio, accumulated in double and stored only as
 * float.
 */
#include "NoteFrequencies.h"

void fillNoteFreq (float (&table)[128]) noexcept
{
    double f = 8.175798915636872;

    for (auto& entry : table)
    {
        entry = (float) f;
        f *= 1.059463094359;
    }
}
