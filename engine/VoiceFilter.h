#pragma once

#include <cstdint>

// The saturating voice filter of the two classic qualities: leaky input accumulator, soft clip,
// DC blocker, a fixed 1 kHz resonant bump, then a state-variable low-, band- or high-pass whose
// cutoff follows the control value and, optionally, the note.
class VoiceFilter
{
public:
    VoiceFilter() noexcept;

    float process (float x) noexcept;
    void setCutoff (float c) noexcept;
    void setResonance (float r) noexcept;
    void setSampleRate (float sr) noexcept;
    void setMode (int m) noexcept;
    void setKeyNote (int newNote) noexcept;
    void clearState() noexcept;

    static float softClip (float c, float s) noexcept;

    float inputState = 0.0f;
    float dcState = 0.0f;
    float bumpBand = 0.0f;
    float bumpLow = 0.0f;
    float band = 0.0f;
    float low = 0.0f;
    double g = 1.4276733e-05;
    float dcCoef = 1.4276733e-04f;
    float bumpCoef = 0.014276733f;
    float damping = 1.0f;
    float bumpDamping = 0.4f;
    float omega = 1.4276732e-05f;
    float rate = 440100.0f;
    float lastOutput = 0.0f;
    int32_t mode = 2;
    float noteFreq[128];
    int32_t keyNote = 24;
    bool keyTrack = true;
    float cutoffControl = 1.0f;
    double cutoffHz = 0.0;
    float shape = 2.0f;
};
