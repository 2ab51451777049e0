/*
 * The display names of the banks, one per bank file index.
 */
#include "BankDisplayNames.h"

const char* const bankDisplayNames[bankFileCount] = {
    "-Miscellanea",
    "-Basses",
    "-Leads",
    "-Pads",
    "-SoundFX",
    "-Extra Sounds",
    "-Drum Kit And More",
    "-USER Sounds",
};
