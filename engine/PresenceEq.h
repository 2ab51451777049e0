#pragma once

#include "IirSection.h"

// Adds air and takes out boom: +6 dB broad peak at 8 kHz, -4 dB at 120 Hz, high-pass at 40 Hz.
class PresenceEq
{
public:
    PresenceEq() = default;
    explicit PresenceEq (float sampleRate);

    float process (float x) noexcept
    {
        return highPass40.process (peak120.process (peak8k.process (x)));
    }

    IirSection peak8k, peak120, highPass40;
};
