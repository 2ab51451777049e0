/*
 * Builds the panel's two fixed tables, controls and sections, each once, on first call, as a
 * function-local static, and returns them by const reference, so every caller shares the same
 * vectors. Each control row gives an id, a kind, integer bounds on the unscaled surface, the film
 * strip it draws, and its printed label. Where a row omits the placement it defaults to below, and
 * only selectors carry position captions. Sections are the titled plates behind the groups.
 */
#include "PanelLayout.h"

namespace PanelLayout
{
// Each selector's caption count matches its strip's frames: five for the ranges, three for the
// waves and the filter mode, and six for the LFO wave. The header rows all sit above y 198, where
// the plates start.
const std::vector<Control>& controls()
{
    using R = juce::Rectangle<int>;
    namespace S = Strips;
    // C++ static initialisation builds the table once even if several threads make the first call
    // together.
    static const std::vector<Control> table {
        // Header
        { "prsneq",       Kind::lever,       R (24, 74, 22, 46),    S::lever,     "PRESENCE" },
        { "boost",        Kind::slider,      R (159, 156, 174, 20), S::thumb,     "SPKR BOOST", Place::left },
        { "quality",      Kind::quality,     R (753, 83, 57, 39),   S::quality,   "QUALITY", Place::above },
        { "maxvoices",    Kind::ringKnob,    R (826, 78, 47, 47),   S::voices,    "VOICES" },
        { "velocity",     Kind::ringKnob,    R (899, 78, 47, 47),   S::velocity,  "AMP" },
        { "filtervelo",   Kind::ringKnob,    R (972, 78, 47, 47),   S::velocity,  "FILTER" },

        // Master
        { "masterpitch",  Kind::knob,        R (45, 247, 39, 39),   S::knob,      "PITCH" },
        { "glide",        Kind::knob,        R (45, 414, 39, 39),   S::knob,      "GLIDE" },
        { "glideauto",    Kind::slideSwitch, R (38, 478, 53, 10),   S::autoGlide, "AUTO" },

        // Oscillators
        { "range1",       Kind::selector,    R (135, 247, 39, 39),  S::selector5, "RANGE 1", Place::below, { "32'", "16'", "8'", "4'", "2'" } },
        { "pw1",          Kind::knob,        R (217, 247, 39, 39),  S::knob,      "PW 1" },
        { "waveform1",    Kind::selector,    R (299, 247, 39, 39),  S::selector3, "WAVE 1", Place::below, { "OFF", "SAW", "SQR" } },
        { "vol1",         Kind::slider,      R (153, 328, 174, 20), S::thumb,     "OSC 1 LEVEL", Place::above },
        { "vol2",         Kind::slider,      R (153, 360, 174, 20), S::thumb,     "OSC 2 LEVEL", Place::below },
        { "range2",       Kind::selector,    R (135, 414, 39, 39),  S::selector5, "RANGE 2", Place::below, { "32'", "16'", "8'", "4'", "2'" } },
        { "fine2",        Kind::knob,        R (217, 414, 39, 39),  S::knob,      "FINE 2" },
        { "waveform2",    Kind::selector,    R (299, 414, 39, 39),  S::selector3, "WAVE 2", Place::below, { "OFF", "SAW", "SQR" } },

        // LFO and noise
        { "lforate",      Kind::knob,        R (386, 247, 39, 39),  S::knob,      "LFO RATE" },
        { "synclfo",      Kind::slideSwitch, R (379, 313, 53, 10),  S::lfoSync,   "BPM SYNC", Place::right },
        { "lfopitch",     Kind::knob,        R (468, 247, 39, 39),  S::knob,      "LFO PITCH" },
        { "noise",        Kind::knob,        R (386, 414, 39, 39),  S::knob,      "NOISE" },
        { "lfowave",      Kind::selector,    R (468, 414, 39, 39),  S::selector6, "LFO WAVE", Place::below,
          { "~sine", "~saw up", "~saw down", "~square", "~noise", "~sample hold" } },

        // Filter
        { "filterfreq",   Kind::knob,        R (553, 247, 39, 39),  S::knob,      "CUTOFF" },
        { "filterrez",    Kind::knob,        R (633, 247, 39, 39),  S::knob,      "RESONANCE" },
        { "filtertype",   Kind::selector,    R (593, 332, 39, 39),  S::selector3, "MODE", Place::below, { "LP", "BP", "HP" } },
        { "filterkt",     Kind::slideSwitch, R (535, 348, 53, 10),  S::keyTrack,  "KEY TRACK" },
        { "filtersmooth", Kind::slideSwitch, R (640, 348, 53, 10),  S::smooth,    "SMOOTH" },
        { "lfofilter",    Kind::knob,        R (555, 414, 39, 39),  S::knob,      "LFO AMT" },
        { "filtermod",    Kind::knob,        R (635, 414, 39, 39),  S::knob,      "ENV AMT" },

        // Envelopes
        { "attack1",      Kind::knob,        R (725, 247, 39, 39),  S::knob,      "ATTACK" },
        { "decay1",       Kind::knob,        R (803, 247, 39, 39),  S::knob,      "DECAY" },
        { "sustain1",     Kind::knob,        R (885, 247, 39, 39),  S::knob,      "SUSTAIN" },
        { "led1",         Kind::led,         R (831, 316, 10, 10),  S::led,       "SUSTAIN 0", Place::right },
        { "attack2",      Kind::knob,        R (725, 414, 39, 39),  S::knob,      "ATTACK" },
        { "decay2",       Kind::knob,        R (803, 414, 39, 39),  S::knob,      "DECAY" },
        { "delay2",       Kind::knob,        R (885, 414, 39, 39),  S::knob,      "DELAY" },
        { "led2",         Kind::led,         R (831, 478, 10, 10),  S::led,       "DELAY 0", Place::right },

        // Output
        { "volume",       Kind::knob,        R (977, 247, 39, 39),  S::knob,      "VOLUME" },
        { "peak",         Kind::meter,       R (978, 349, 38, 9),   S::none,      "LEVEL" },
        { "voltype",      Kind::knob,        R (977, 414, 39, 39),  S::knob,      "WEIRD ECHO" },
    };
    // The vector lives until the program exits, so the returned reference and the string pointers
    // in it stay valid.
    return table;
}

// Every plate spans y 198 to 512. Left to right they cover x 12..96, 102..357, 362..524, 529..707,
// 713..946 and 952..1053, leaving gaps of 5 or 6 and ending inside the 1065-wide surface.
const std::vector<Section>& sections()
{
    using R = juce::Rectangle<int>;
    // The plate titled AMP ENVELOPE spans x 713..946, so it also holds the second envelope row at
    // y 414 (attack2, decay2, delay2 and led2).
    static const std::vector<Section> table {
        { "MASTER",      R (12, 198, 84, 314) },
        { "OSCILLATORS", R (102, 198, 255, 314) },
        { "LFO / NOISE", R (362, 198, 162, 314) },
        { "FILTER",      R (529, 198, 178, 314) },
        { "AMP ENVELOPE", R (713, 198, 233, 314) },
        { "OUTPUT",      R (952, 198, 101, 314) },
    };
    // Returned by reference like controls(), so callers share the one table.
    return table;
}
}
