/*
 * Holds the panel's layout as two constant tables: every control with its id, kind, bounds in
 * panel pixels, label, label placement and, for selectors, its position captions; and the titled
 * section plates. Each table is a function-local static built on the first call and returned by
 * reference, so all callers share one vector. PanelArt paints plates, titles, scales and labels
 * from them and looks up some entries by id or by index, so ids and order matter outside this
 * file.
 */
#include "PanelLayout.h"

namespace PanelLayout
{
// Rows run header first, then the six sections left to right. Header entries lie above y 190, on
// the header plate PanelArt paints from y 12 to 190. All knobs are 39 pixels square on rows at y
// 247 and 414, and ring knobs are 47. A positions list gives the selector's captions in step
// order, and its length sets how many steps are drawn; entries starting with '~' name wave symbols
// and must match the names paintWaveIcon checks.
const std::vector<Control>& controls()
{
    using R = juce::Rectangle<int>;
    // PanelArt compares the ids vol1, vol2 and maxvoices as strings: the first two choose which
    // side of their slider gets a scale, and maxvoices gets the MONO caption, so renaming them
    // changes the artwork. The two level sliders are 20 pixels tall at y 328 and 360, which leaves
    // 12 pixels between them.
    static const std::vector<Control> table {
        // Header
        { "prsneq",       Kind::lever,       R (24, 74, 22, 46),    "PRESENCE" },
        { "boost",        Kind::slider,      R (159, 156, 174, 20), "SPKR BOOST", Place::left },
        { "quality",      Kind::quality,     R (753, 83, 57, 39),   "QUALITY", Place::above },
        { "maxvoices",    Kind::ringKnob,    R (826, 78, 47, 47),   "VOICES" },
        { "velocity",     Kind::ringKnob,    R (899, 78, 47, 47),   "AMP" },
        { "filtervelo",   Kind::ringKnob,    R (972, 78, 47, 47),   "FILTER" },

        // Master
        { "masterpitch",  Kind::knob,        R (45, 247, 39, 39),   "PITCH" },
        { "glide",        Kind::knob,        R (45, 414, 39, 39),   "GLIDE" },
        { "glideauto",    Kind::slideSwitch, R (38, 478, 53, 10),   "AUTO" },

        // Oscillators
        { "range1",       Kind::selector,    R (135, 247, 39, 39),  "RANGE 1", Place::below, { "32'", "16'", "8'", "4'", "2'" } },
        { "pw1",          Kind::knob,        R (217, 247, 39, 39),  "PW 1" },
        { "waveform1",    Kind::selector,    R (299, 247, 39, 39),  "WAVE 1", Place::below, { "OFF", "SAW", "SQR" } },
        { "vol1",         Kind::slider,      R (153, 328, 174, 20), "OSC 1 LEVEL", Place::above },
        { "vol2",         Kind::slider,      R (153, 360, 174, 20), "OSC 2 LEVEL", Place::below },
        { "range2",       Kind::selector,    R (135, 414, 39, 39),  "RANGE 2", Place::below, { "32'", "16'", "8'", "4'", "2'" } },
        { "fine2",        Kind::knob,        R (217, 414, 39, 39),  "FINE 2" },
        { "waveform2",    Kind::selector,    R (299, 414, 39, 39),  "WAVE 2", Place::below, { "OFF", "SAW", "SQR" } },

        // LFO and noise
        { "lforate",      Kind::knob,        R (386, 247, 39, 39),  "LFO RATE" },
        { "synclfo",      Kind::slideSwitch, R (379, 313, 53, 10),  "BPM SYNC", Place::right },
        { "lfopitch",     Kind::knob,        R (468, 247, 39, 39),  "LFO PITCH" },
        { "noise",        Kind::knob,        R (386, 414, 39, 39),  "NOISE" },
        { "lfowave",      Kind::selector,    R (468, 414, 39, 39),  "LFO WAVE", Place::below,
          { "~sine", "~saw up", "~saw down", "~square", "~noise", "~sample hold" } },

        // Filter
        { "filterfreq",   Kind::knob,        R (553, 247, 39, 39),  "CUTOFF" },
        { "filterrez",    Kind::knob,        R (633, 247, 39, 39),  "RESONANCE" },
        { "filtertype",   Kind::selector,    R (593, 332, 39, 39),  "MODE", Place::below, { "LP", "BP", "HP" } },
        { "filterkt",     Kind::slideSwitch, R (535, 348, 53, 10),  "KEY TRACK" },
        { "filtersmooth", Kind::slideSwitch, R (640, 348, 53, 10),  "SMOOTH" },
        { "lfofilter",    Kind::knob,        R (555, 414, 39, 39),  "LFO AMT" },
        { "filtermod",    Kind::knob,        R (635, 414, 39, 39),  "ENV AMT" },

        // Envelopes
        { "attack1",      Kind::knob,        R (725, 247, 39, 39),  "ATTACK" },
        { "decay1",       Kind::knob,        R (803, 247, 39, 39),  "DECAY" },
        { "sustain1",     Kind::knob,        R (885, 247, 39, 39),  "SUSTAIN" },
        { "led1",         Kind::led,         R (831, 316, 10, 10),  "SUSTAIN 0", Place::right },
        { "attack2",      Kind::knob,        R (725, 414, 39, 39),  "ATTACK" },
        { "decay2",       Kind::knob,        R (803, 414, 39, 39),  "DECAY" },
        { "delay2",       Kind::knob,        R (885, 414, 39, 39),  "DELAY" },
        { "led2",         Kind::led,         R (831, 478, 10, 10),  "DELAY 0", Place::right },

        // Output
        { "volume",       Kind::knob,        R (977, 247, 39, 39),  "VOLUME" },
        { "peak",         Kind::meter,       R (978, 349, 38, 9),   "LEVEL" },
        { "voltype",      Kind::knob,        R (977, 414, 39, 39),  "WEIRD ECHO" },
    };
    return table;
}

// Plates share one band from y 198 to 512 and run left to right with gaps of 5 or 6 pixels: MASTER
// ends at x 96 and OSCILLATORS starts at 102, and OUTPUT ends at 1053, the right edge of the
// header plate. PanelArt takes index 4 as the envelope plate, so AMP ENVELOPE has to stay fifth.
const std::vector<Section>& sections()
{
    using R = juce::Rectangle<int>;
    static const std::vector<Section> table {
        { "MASTER",      R (12, 198, 84, 314) },
        { "OSCILLATORS", R (102, 198, 255, 314) },
        { "LFO / NOISE", R (362, 198, 162, 314) },
        { "FILTER",      R (529, 198, 178, 314) },
        { "AMP ENVELOPE", R (713, 198, 233, 314) },
        { "OUTPUT",      R (952, 198, 101, 314) },
    };
    return table;
}
}
