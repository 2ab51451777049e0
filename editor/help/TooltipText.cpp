/*
 * Holds the help table and looks entries up in it by id. Each line after the leading empty one has
 * the form "|id|text", and tooltipForId splits the whole table into lines on every call and scans
 * them in order.
 */
#include "TooltipText.h"

// Text must not contain a bar, since the lookup keeps only the piece between the second and third
// bar; quotes are plain characters here. A long entry is split into adjacent literals, which the
// compiler joins into one line.
const char tooltipText[] =
    "\n"
    "|volume|Master gain\n"
    "|vol1|Oscillator 1 Gain\n"
    "|pw1|Pulse Width of Square Wave Osc1\n"
    "|range1|Octave Osc1\n"
    "|waveform1|Choose waveshape or set Off\n"
    "|vol2|Oscillator 2 Gain\n"
    "|fine2|Oscillator 2 Detune\n"
    "|range2|Octave Osc2\n"
    "|waveform2|Choose waveshape or set Off\n"
    "|masterpitch|Master Tuning\n"
    "|noise|Noise Gain\n"
    "|attack1|Attack time for Envelope 1, max 10 seconds\n"
    "|sustain1|Sustain level for Envelope 1\n"
    "|decay1|Decay and Release time for Envelope 1, max 10 seconds\n"
    "|attack2|Attack time for Envelope 2, max 10 seconds\n"
    "|decay2|Decay and Release time for Envelope 2, max 10 seconds\n"
    "|delay2|Delay time for Envelope 2, when at absolute zero the envelope is in repeat mode. You can click "
        "the the small led button to turn repeat off, still keeping almost zero delay.\n"
    "|filterfreq|Cutoff Freq. of Filter\n"
    "|filterrez|Resonance of Filter\n"
    "|filtermod|Depth of Filter Modulation by Envelope 2\n"
    "|filtertype|Select the Filter Mode: LP/BP/HP\n"
    "|lforate|Set LFO rate\n"
    "|lfowave|Select LFO waveshape : \"SYNC\" is the Sample&Hold mode\n"
    "|lfopitch|Depth of Pitch Modulation by LFO\n"
    "|lfofilter|Depth of Filter Modulation by LFO\n"
    "|glide|Glide Time: also it turns voices to 1 (monophonic)\n"
    "|glideauto|Keyboard Glide Mode\n"
    "|maxvoices|Maximum voices, only when Glide knob is at zero\n"
    "|voltype|\"Weird Echo\" Amount\n"
    "|prsneq|Presence EQ, cleans lows and boosts highs\n"
    "|velocity|MIDI Velocity: Sensivity for Volume\n"
    "|filtervelo|MIDI Velocity: Sensivity for Filter Frequency\n"
    "|filtersmooth|Smooth the Filter Modulations, lagging the FREQ. parameter\n"
    "|quality|Select Filter Type\n"
    "|filterkt|Filter Keytracking by MIDI note number\n"
    "|synclfo|Set LFO rate to fractions of host BPM, LFO resets on note on\n"
    "|boost|Turn on the speaker equalization/saturation\n"
    "|proglabel|Click to open the Program list, right click to edit the Program name.\n"
    "|banklabel|The name you see here doesn't mean that the current program/patch belongs to this bank. "
        "This is just the last selected bank. Click on the program name to open its relative bank.\n"
    "|rename|Click to rename the current patch, you then must save it: either using WRITE to update the USER "
        "bank, or using 'Overwrite' in the FILE menu if you wish to update the current bank (Factory or USER).\n"
    "|write|Click to open the USER bank and save your patch as single program.\n"
    "|file|Import/Export presets/banks or 'Overwrite' a Factory bank.\n";

// The first line whose id matches wins, so a duplicated id shows only its earlier text.
juce::String tooltipForId (const juce::String& id)
{
    for (const auto& line : juce::StringArray::fromLines (juce::String::fromUTF8 (tooltipText)))
    {
        // With no quote characters, a line splits at every bar: "|glide|Glide Time" gives "",
        // "glide" and "Glide Time".
        const auto tokens = juce::StringArray::fromTokens (line, "|", "");

        // The comparison is exact and case-sensitive.
        if (tokens[1] == id)
            return tokens[2];
    }

    // Returned for any id that is not in the table.
    return "As the name label say...";
}
