#pragma once

#include <core/BankFile.h>

// The names under which the window shows the eight banks, in the order of bankFileNames.
extern const char* const bankDisplayNames[bankFileCount];
