#pragma once

#include "Envelope.h"
#include "EnvelopeLanes.h"
#include "Lfo.h"
#include "OnePole.h"
#include "OscillatorLanes.h"
#include "OutputChain.h"
#include "SvfLanes.h"
#include "SvfState.h"
#include "TableOscillator.h"
#include "VoiceAllocator.h"
#include "VoiceFilter.h"
#include "VoiceFilterLanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <memory>

// The synthesis engine: built for one sample rate, it turns note events, pitch-wheel values and
// integer parameter steps into one mono sample at a time. 17 voice slots (two table oscillators,
// noise, two envelopes and both filter designs each), one LFO, the voice allocator, the volume
// and the output chain.
//
// Nothing here is thread-safe and nothing locks: the owner orders the calls. The object is large
// (about 100 KB), so create it on the heap.
class ZanthorSynth
{
public:
    static constexpr int numVoices = 17;
    static_assert ((numVoices + 7) / 8 * 8 <= maxLanes, "lanes for every voice, in whole groups of eight");
    static constexpr int numParams = 38;

    explicit ZanthorSynth (float sampleRate);
    ~ZanthorSynth();

    ZanthorSynth (const ZanthorSynth&) = delete;
    ZanthorSynth& operator= (const ZanthorSynth&) = delete;

    // Index 0..37 of the parameter table with a step 0..max of its row; other indices do nothing.
    void setParameter (int index, int steps);
    // The next numSamples output samples; notes and settings change only between calls.
    void render (float* out, int numSamples) noexcept;
    float renderSample() noexcept;
    void noteOn (int note, int velocity) noexcept;
    void noteOff (int note) noexcept;
    void pitchBend (int value) noexcept;
    void allNotesOff() noexcept;
    void releaseSustainedNotes() noexcept;
    void reset() noexcept;

    void updateMode() noexcept;
    void updateLfoRate() noexcept;

    // What the LFO-rate and filter-delay controls show: the LFO's rate in Hz and the filter
    // envelope's delay in seconds.
    struct Readouts
    {
        float lfoRateHz;
        float delay2Seconds;
    };

    Readouts readouts() const noexcept;

    // The read-outs of an engine built at sampleRate and given these steps (index 0..37, each
    // within its parameter's range), before its first sample: for showing them while there is no
    // engine, without building one.
    static Readouts readoutsFor (const int (&steps)[numParams], float sampleRate) noexcept;

    // The tempo until the owner gives one.
    static constexpr float defaultTempoBpm = 120.0f;

    float sampleRate;
    int32_t filterUpdateCounter[numVoices] {};
    juce::SmoothedValue<float> volume { 0.0f };
    float tempoBpm = defaultTempoBpm;
    TableOscillator osc1[numVoices], osc2[numVoices], noiseOsc[numVoices];
    float sawTable[735];
    const float* pulseTable = nullptr;   // converted once per process, shared by every engine
    const float* noiseTable = nullptr;
    uint64_t pulseLength = 0, noiseLength = 0;
    float pulseTune = 0.437f;
    float sawTune = 0.438f;
    bool osc1Off = false, osc2Off = false;
    float pw1 = 0.0f;
    float vol1 = 1.0f, vol2 = 1.0f;
    int32_t range1 = 0, range2 = 0;
    float noiseLevel = 0.0f;
    Envelope ampEnv[numVoices], filterEnv[numVoices];
    std::unique_ptr<VoiceAllocator> voiceAllocator;
    bool glideAuto = false;
    float glide = 0.0f;
    bool polyModeSet = true;
    int32_t maxVoices = 16;
    int32_t polyphony = 16;
    float delay2Seconds = 0.0f;
    float delay2Samples = 0.0f;
    float filterEnvOut = 0.0f;
    int32_t delayCounter[numVoices] {};
    Lfo lfo;
    float lfoRate = 1.0f;
    float lfoPitch = 0.0f;
    float lfoFilter = 0.5f;
    float filterMod = 0.2f;
    bool syncLfo = false;
    VoiceFilter filters[numVoices];
    SvfState svf[numVoices];
    float filterFreq = 0.1f;
    float filterRez = 0.0f;
    float smoothedCutoff = 0.0f;
    bool filterSmooth = false;
    int32_t filterType = 0;
    int32_t quality = 0;
    float smoothCoef;
    float mix = 0.0f;
    int32_t lastValue[numParams];
    float lfoRateControl = 1.0f;
    OutputChain output;
    OnePole decimator1[numVoices], decimator2[numVoices];
    bool oversampling = true;
    int32_t oversampleFactor = 4;

private:
    // Up to length samples (at most runLength); returns how many. A run ends early after a
    // sample in which a voice fell idle, so that every run has one set of sounding voices.
    int renderRun (float* out, int length) noexcept;
    // The voices' mix of a run while the lanes hold them: renderRunControls first, then each
    // stage across the run, lane group by lane group.
    int renderLaneRun (const int* sounding, int count, int length, float* mixes) noexcept;
    // The envelopes, the LFO and the shared cutoff of a run of the sounding voices (in lanes or
    // alone), into runAmplitude, runFilterEnv and runLfoFactor, their filters designed through
    // designFilter; returns its length, cut short after a voice fell idle.
    int renderRunControls (const int* sounding, int count, int length) noexcept;
    // The envelopes of a run (levels in runAmplitude, runFilterEnv); returns its length, cut
    // short after a voice fell idle.
    int renderRunEnvelopes (const int* sounding, int count, int length) noexcept;
    // One sample of the sounding voices one at a time; true when a voice fell idle in it (the
    // run ends there, so the set of sounding voices holds for every sample of a run).
    bool renderVoices (const int* sounding, int count, float l) noexcept;
    // A run of voice v sounding alone: the LFO, envelopes and filter designs of the whole run
    // first, then the voice's sound, oscillators to filter, with every state in registers across
    // the run. Only for a voice whose oscillators neither glide nor are stopped (lonePlayable).
    // Returns the run's length, cut short after the voice fell idle.
    int renderLoneRun (int v, int length, float* mixes) noexcept;
    bool lonePlayable (int v) const noexcept;
    // What a lone run's sound takes at each of its samples, worked out before it.
    struct LoneSteps
    {
        double osc1[runLength], osc2[runLength];   // the oscillators' increments
        float noise[runLength];                     // the noise's share, where it sounds
    };
    // The oscillators' increments at each sample of a lone run, as retuning them sample by
    // sample leaves them. False, with nothing changed, where a pitch falls: its restart at the
    // window's end depends on the read position.
    bool tuneLoneRun (int v, const float* lfoFactors, int length, LoneSteps& steps) noexcept;
    // Samples from..to of a run: oscillators 1 and 2 of voice v decimated, plus its noise,
    // through finish (n, sample) into out[n]. One loop, so that the decimators' chain of
    // dependent steps and the filter's overlap.
    template <typename Finish>
    void renderLoneVoice (int v, const LoneSteps& steps, int from, int to, float* out, Finish&& finish) noexcept;
    // Oscillator o's increment for LFO factor x, as the voices played sample by sample retune.
    void retune (TableOscillator& o, float x) const noexcept;
    // The high-resonance filter's coefficients at each sample of a lone run, from the cutoffs
    // its updates deferred, their tangents four at a time.
    void designLoneRun (int v, int length, SvfState::Design* designs) noexcept;
    int findSoundingVoices (int* sounding) noexcept;
    // The slots to visit within the polyphony; once findSoundingVoices has run, exactly the
    // sounding ones.
    uint32_t soundingSlots() const noexcept     { return voicesToVisit & ((1u << polyphony) - 1u); }
    // Each sounding voice's sample before its filter: oscillators 1 and 2 decimated, plus the noise.
    void renderOscillators (const int* sounding, int count, float l, float* out) noexcept;
    void fillLanes (const int* sounding, int count) noexcept;
    // Writes the lanes' running state back into the voices' oscillators, decimators and filters:
    // every call that may change a voice does so first.
    void handBackLanes() noexcept;
    float oversampledVoice (int v) noexcept;
    // Runs the voice's envelopes and its cutoff (cutoffBase: the cutoff control with the LFO's
    // part, before the envelope's); returns its amplitude. lane: its place among the sounding
    // voices, and in the lanes when they hold it; n: the sample within the lanes' run.
    float updateVoiceControls (int v, int lane, int n, float cutoffBase) noexcept;
    // Moves the shared smoothed cutoff towards the voice's target t and designs its filter (in
    // the lanes: for sample n of the run) from the result.
    void updateCutoff (int v, int lane, int n, float t) noexcept;
    // The smoothed cutoff c after one update towards t.
    float smoothedTowards (float c, float t) const noexcept;
    // The voice's filter (in the lanes: for sample n of the run) from the smoothed cutoff c.
    void designFilter (int v, int lane, int n, float c) noexcept;
    float syncedLfoIncrement() const noexcept;
    // The increment of an LFO locked to the tempo, one cycle per `beats` quarter notes.
    static float syncedIncrement (float beats, float tempoBpm, float sampleRate) noexcept;
    // Sets lfo's rate from the rate control (0..1), free or locked to the tempo. Locked, `beats`
    // (the rate control until then) first becomes the length of the control's division.
    static void setLfoRate (Lfo& lfo, float rateControl, float& beats, bool synced, float tempoBpm,
                            float sampleRate) noexcept;
    // The LFO as a new engine has it.
    static Lfo newLfo() noexcept;
    static float usableSampleRate (float sr) noexcept;
    void partialReset() noexcept;
    void selectWaveform (TableOscillator (&oscs)[numVoices], bool& off, int step, int range, bool movableWindow) noexcept;
    void applyRange (TableOscillator (&oscs)[numVoices], int32_t& range, int step) noexcept;

    // Slots that findSoundingVoices must look at: the sounding ones, and idle ones whose filter
    // envelope has not been put to rest since their last note.
    uint32_t voicesToVisit = 0;

    // While voicesInLanes, the sounding voices' running state lives in the lanes, in slot order,
    // not in their oscillators (read positions, increments, outputs), decimators, SvfStates and
    // VoiceFilters (their recursive states). The lanes hold the voices that sounded in the last
    // sample (lanesFilledFor) and are refilled when that set changes.
    OscillatorLanes lanes;
    SvfLanes svfLanes;
    VoiceFilterLanes filterLanes;
    bool voicesInLanes = false;
    uint32_t lanesFilledFor = 0;

    // The voices played one at a time hold the increments for their oscillators' lfoFactor:
    // no call has changed a pitch since they were tuned.
    bool pitchesSettled = false;

    // While designsDeferred, the filter designs of a lone run wait for the whole run's (the
    // high-resonance filter's in designLoneRun): deferredCutoff[n] holds the cutoff of an update
    // at sample n, and bit n of deferredAt says there was one.
    bool designsDeferred = false;
    uint32_t deferredAt = 0;
    float deferredCutoff[runLength] {};

    // The envelopes of the voices in lanes, for one run at a time.
    EnvelopeLanes ampEnvLanes, filterEnvLanes;

    // A lane run's arrays, sample n's lanes at [n * maxLanes + lane].
    alignas (32) float runVoices[runLength * maxLanes] {};
    alignas (32) float runAmplitude[runLength * maxLanes] {};
    alignas (32) float runFilterEnv[runLength * maxLanes] {};
    alignas (32) int32_t runFilterEnvRunning[runLength * maxLanes] {};
    float runLfoFactor[runLength] {};
};
