#include "DemoPhrase.h"

#include <params/ParameterTable.h>

namespace
{

constexpr int ticksPerBeat = 480;

class PhraseWriter
{
public:
    void note (int channel, int noteNumber, int velocity, double startBeat, double lengthBeats)
    {
        add (juce::MidiMessage::noteOn (channel, noteNumber, (juce::uint8) velocity), startBeat);
        add (juce::MidiMessage::noteOff (channel, noteNumber), startBeat + lengthBeats);
    }

    void chord (std::initializer_list<int> notes, int velocity, double startBeat, double lengthBeats)
    {
        for (int n : notes)
            note (1, n, velocity, startBeat, lengthBeats);
    }

    void pedal (bool down, double beat) { add (juce::MidiMessage::controllerEvent (1, 64, down ? 127 : 0), beat); }
    void bend (int value, double beat) { add (juce::MidiMessage::pitchWheel (1, value), beat); }

    // A straight-line move of the pitch wheel, one message every 1/32 beat.
    void bendGlide (int from, int to, double startBeat, double lengthBeats)
    {
        const int steps = std::max (1, (int) (lengthBeats * 32.0));
        for (int i = 0; i <= steps; ++i)
            bend (from + (to - from) * i / steps, startBeat + lengthBeats * i / steps);
    }

    juce::MidiMessageSequence sequence;

private:
    void add (juce::MidiMessage m, double beat)
    {
        m.setTimeStamp (beat * ticksPerBeat);
        sequence.addEvent (m);
    }
};

// Bass: root on the beat, octave and passing notes on the off-beats (two bars of pattern per
// chord pair); the notes sound an octave below their MIDI pitch on the saw and pulse.
void writeBass (PhraseWriter& w)
{
    struct Step { double beat; int note; double length; };
    const Step steps[] = {
        { 0.0, 45, 0.9 }, { 1.0, 45, 0.4 }, { 1.5, 57, 0.4 }, { 2.5, 45, 0.4 }, { 3.0, 52, 0.4 }, { 3.5, 55, 0.4 },
        { 4.0, 41, 0.9 }, { 5.0, 41, 0.4 }, { 5.5, 53, 0.4 }, { 6.5, 41, 0.4 }, { 7.0, 48, 0.4 }, { 7.5, 53, 0.4 },
        { 8.0, 48, 0.9 }, { 9.0, 48, 0.4 }, { 9.5, 60, 0.4 }, { 10.5, 48, 0.4 }, { 11.0, 55, 0.4 }, { 11.5, 52, 0.4 },
        { 12.0, 43, 0.9 }, { 13.0, 43, 0.4 }, { 13.5, 55, 0.4 }, { 14.0, 45, 1.9 },
    };
    for (const auto& s : steps)
        w.note (2, s.note, 104, s.beat, s.length);
}

void writeChords (PhraseWriter& w)
{
    struct Bar { double beat; std::initializer_list<int> notes; };
    const Bar bars[] = { { 0.0, { 69, 72, 76 } }, { 4.0, { 69, 72, 77 } }, { 8.0, { 67, 72, 76 } } };
    for (const auto& b : bars)
    {
        // Struck on the one and again on the and-of-two, held to the end of the bar.
        w.chord (b.notes, 78, b.beat, 1.4);
        w.chord (b.notes, 64, b.beat + 1.5, 2.4);
    }

    // The closing chord is let go at once and held by the pedal. The pedal holds every note
    // that is released under it, so it stays up before: the bass line keeps its short notes.
    w.chord ({ 67, 71, 74 }, 76, 12.0, 1.9);
    w.pedal (true, 14.0);
    w.chord ({ 69, 72, 76 }, 84, 14.0, 1.0);
    w.pedal (false, 16.0);
}

void writeLead (PhraseWriter& w)
{
    struct Step { double beat; int note; double length; int velocity; };
    const Step steps[] = {
        { 3.0, 76, 0.45, 90 }, { 3.5, 79, 0.45, 96 },
        { 4.0, 81, 1.4, 110 }, { 5.5, 79, 0.45, 92 }, { 6.0, 77, 0.45, 90 }, { 6.5, 76, 0.45, 88 }, { 7.0, 77, 0.9, 96 },
        { 8.0, 79, 0.95, 112 }, { 9.0, 76, 0.9, 96 }, { 10.0, 72, 0.9, 92 }, { 11.0, 74, 0.95, 100 },
        { 12.0, 74, 0.95, 100 }, { 13.0, 71, 0.95, 96 }, { 14.0, 69, 2.0, 108 },
    };
    for (const auto& s : steps)
        w.note (3, s.note, s.velocity, s.beat, s.length);

    // A scoop into the downbeat of bar three, and a vibrato on the last note.
    w.bend (8192 - 4096, 7.95);
    w.bendGlide (8192 - 4096, 8192, 8.0, 0.25);
    for (int i = 0; i < 12; ++i)
        w.bendGlide (i % 2 == 0 ? 8192 : 8192 + 400, i % 2 == 0 ? 8192 + 400 : 8192, 14.5 + i * 0.125, 0.125);
    w.bend (8192, 16.0);
}

} // namespace

juce::MidiFile makeDemoPhrase()
{
    PhraseWriter w;
    w.sequence.addEvent (juce::MidiMessage::tempoMetaEvent (500000));   // 120 BPM
    writeChords (w);
    writeBass (w);
    writeLead (w);
    w.sequence.sort();
    w.sequence.updateMatchedPairs();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerBeat);
    file.addTrack (w.sequence);
    return file;
}

std::vector<std::pair<int, int>> demoPatch()
{
    // Sixteen voices (the default two cannot hold chords, bass and lead together), a detuned
    // saw and pulse pair, a filter that opens with each note, a little echo.
    const std::pair<const char*, int> steps[] = {
        { "maxvoices", 16 }, { "waveform1", 2 }, { "pw1", 40 }, { "waveform2", 1 }, { "fine2", 20 },
        { "filterfreq", 58 }, { "filterrez", 30 }, { "filtermod", 84 }, { "decay2", 70 },
        { "attack1", 8 }, { "sustain1", 90 }, { "decay1", 80 }, { "voltype", 50 }, { "volume", 108 },
    };
    std::vector<std::pair<int, int>> patch;
    for (const auto& [id, step] : steps)
        patch.emplace_back (paramIndexFromId (id), step);
    return patch;
}
