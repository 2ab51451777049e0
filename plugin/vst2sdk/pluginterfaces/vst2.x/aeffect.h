// JUCE's VST2 client asks for the classic interface header; the declarations come from
// Debian's fst-dev, an independently written VST2-compatible header set.
#pragma once
#include <pluginterfaces/fst/aeffect.h>
