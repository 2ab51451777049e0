/*
 * Drives the ZanthorSynth engine directly. renderBlock renders up to each MIDI event's sample
 * position and then applies the event through handleMidi, so each event takes effect on its exact
 * sample. The engine renders mono into channel 0, which is then copied to every other channel.
 * sustainDown tracks the pedal so that only changes of its state reach the engine.
 */
#include "EngineRenderTarget.h"

#include <engine/ZanthorSynth.h>

#include <algorithm>

EngineRenderTarget::EngineRenderTarget (double sampleRate)
    : synth (std::make_unique<ZanthorSynth> ((float) sampleRate))
{
}

EngineRenderTarget::~EngineRenderTarget() = default;

void EngineRenderTarget::setParameter (int index, int step)
{
    synth->setParameter (index, step);
}

// What the plug-in's MIDI handler and note dispatch do, minus the parts that belong to the
// plug-in (program changes, the controller map, the channel filter): every channel plays.
void EngineRenderTarget::handleMidi (const juce::MidiMessage& m)
{
    if (m.isNoteOn())
        synth->noteOn (m.getNoteNumber(), m.getVelocity());
    else if (m.isNoteOff())   // includes a note-on with velocity 0
        synth->noteOff (m.getNoteNumber());
    else if (m.isPitchWheel())
        synth->pitchBend (m.getPitchWheelValue());
    else if (m.isController())
    {
        const int cc = m.getControllerNumber();
        // Both 120 (all sound off) and 123 (all notes off) end up in allNotesOff.
        if (cc == 120 || cc == 123)
        {
            synth->allNotesOff();
        }
        else if (cc == 64)
        {
            // Values from 64 to 127 count as the pedal being down.
            const bool down = m.getControllerValue() > 63;
            // Only a change of state acts. A repeated pedal-up therefore does not release the
            // sustained notes a second time.
            if (down != sustainDown)
            {
                sustainDown = down;
                synth->voiceAllocator->sustainHold = down;
                if (! down)
                    synth->releaseSustainedNotes();
            }
        }
    }
}

void EngineRenderTarget::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double tempoBpm)
{
    const juce::ScopedNoDenormals noDenormals;
    synth->tempoBpm = (float) tempoBpm;

    auto* left = buffer.getWritePointer (0);
    int t = 0;
    // t never moves backwards. In a 512-sample block with events at 0 and 200, the engine renders
    // 0, then 200, then 312 samples.
    auto renderUpTo = [&] (int end) {
        if (end > t)
            synth->render (left + t, end - t);
        t = std::max (t, end);
    };

    for (const auto event : midi)
    {
        // Positions outside the block are clamped to its ends.
        renderUpTo (juce::jlimit (0, buffer.getNumSamples(), event.samplePosition));
        handleMidi (event.getMessage());
    }
    renderUpTo (buffer.getNumSamples());

    // Channel 0 holds the engine's mono output; every other channel receives a copy of it.
    for (int ch = 1; ch < buffer.getNumChannels(); ++ch)
        buffer.copyFrom (ch, 0, buffer, 0, 0, buffer.getNumSamples());
}
