#include "PluginProcessor.h"

#include <cmath>

void Zanthor_kyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedLock sl (audioLock);
    const juce::ScopedValueSetter<bool> runningBlock (inBlock, true);
    blockThread.store (std::this_thread::get_id(), std::memory_order_relaxed);
    const juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    // A host that never prepared still hears every block, from an engine at the rate assumed
    // until a host names one.
    if (synth == nullptr)
        createSynth (synthSampleRate);

    applyWaitingProgramLocked();
    pushChangedParameters();

    float tempo = 120.0f;

    if (auto* hostPlayHead = getPlayHead())
        if (const auto position = hostPlayHead->getPosition())
            if (const auto bpm = position->getBpm())
                if (std::isfinite ((float) *bpm))   // else no tempo: a NaN would stick in a synced LFO for good
                    tempo = (float) *bpm;

    if (synth != nullptr)
        synth->tempoBpm = tempo;

    keyboardState.processNextMidiBuffer (midiMessages, 0, numSamples, true);

    for (const auto metadata : midiMessages)
        if (metadata.samplePosition >= 0)
            handleMidiMessage (metadata.getMessage());

    dispatchNotes (midiMessages, numSamples);
    midiMessages.clear();

    const auto numChannels = buffer.getNumChannels();

    if (suspended || synth == nullptr)
    {
        buffer.clear();
    }
    else
    {
        if (numChannels > 0)
        {
            synth->render (buffer.getWritePointer (0), numSamples);

            for (int ch = 1; ch < juce::jmin (numChannels, 2); ++ch)
                buffer.copyFrom (ch, 0, buffer, 0, 0, numSamples);
        }
        else
        {
            // Nowhere to write, yet the sound moves on as if it were heard.
            float discarded[64];
            for (int t = 0; t < numSamples; t += 64)
                synth->render (discarded, juce::jmin (64, numSamples - t));
        }
    }

    copyBlockToScope (buffer);
    refreshEngineReadouts();
    reportValuesToHost();
    announceDueProgram();
}

void Zanthor_kyxAudioProcessor::reportValuesToHost()
{
    // The framework's VST3 client drops the notifications sent during a restore, and reports those
    // sent off its message thread at the end of the next block. A program change that the host
    // made just before the restore (as a host re-applying its remembered preset while it reopens a
    // project does) would so reach the host after the restore, with the old program's values, and
    // the host would write them back over the restored sound. Sent from here, the restored values
    // take their place. A program that a host chose is reported from here too.
    if (! valuesToReport.exchange (false))
        return;

    for (auto* parameter : params)
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

void Zanthor_kyxAudioProcessor::copyBlockToScope (const juce::AudioBuffer<float>& block)
{
    // Never more than prepareToPlay made room for, so that no block allocates: of a block longer
    // than announced, the scope shows the latest samples.
    const auto shown = juce::jmin (block.getNumSamples(), scopeCapacity);
    scopeBuffer.setSize (1, shown, false, false, true);

    if (block.getNumChannels() > 0)
        scopeBuffer.copyFrom (0, 0, block, 0, block.getNumSamples() - shown, shown);
    else
        scopeBuffer.clear();
}

void Zanthor_kyxAudioProcessor::pushChangedParameters()
{
    if (synth == nullptr)
        return;

    // Compared unclamped, so that moving back into range after an out-of-range step is pushed.
    for (int i = 0; i < numParameters; ++i)
    {
        const auto step = params[i]->getIntValue();

        if (step != lastSentValues[i])
        {
            synth->setParameter (i, engineStep (i, step));
            lastSentValues[i] = step;
        }
    }
}

void Zanthor_kyxAudioProcessor::dispatchNotes (const juce::MidiBuffer& midi, int numSamples)
{
    if (synth == nullptr)
        return;

    // The buffer keeps its events sorted by position (equal positions in arrival order), so one
    // walk gives position order.
    for (const auto metadata : midi)
    {
        if (metadata.samplePosition < 0 || metadata.samplePosition >= numSamples || metadata.numBytes < 3)
            continue;

        const auto status = metadata.data[0] & 0xf0;
        const auto note = metadata.data[1] & 0x7f;
        const auto velocity = metadata.data[2] & 0x7f;

        if (status == 0x90 && velocity > 0)
            synth->noteOn (note, velocity);
        else if (status == 0x80 || status == 0x90)
            synth->noteOff (note);
    }
}

void Zanthor_kyxAudioProcessor::handleMidiMessage (juce::MidiMessage message)
{
    if (suspended || synth == nullptr)
        return;

    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    if (size < 1)
        return;

    const auto status = (int) data[0];
    const auto channel = (status & 0x0f) + 1;
    const auto midiChannel = globalSettings[settingMidiChannel].load();

    if (midiChannel > 0 && (status >= 0xf0 || channel != midiChannel))
        return;

    // Data bytes are 7-bit; a malformed message never carries a larger number inward.
    const auto data1 = size > 1 ? data[1] & 0x7f : 0;
    const auto data2 = size > 2 ? data[2] & 0x7f : 0;

    switch (status & 0xf0)
    {
        case 0xe0: if (size > 2) synth->pitchBend (data2 * 128 + data1); break;
        case 0xc0: if (size > 1) setCurrentProgram (data1); break;
        case 0xb0: if (size > 2) handleController (data1, data2, channel); break;
        default: break;
    }
}

void Zanthor_kyxAudioProcessor::handleController (int controller, int value, int channel)
{
    if (controller == 120 || controller == 123)
    {
        synth->allNotesOff();
        return;
    }

    const auto learning = midiLearnIndex.load();

    if (learning >= 0 && learning < numParameters)
    {
        midiMap[learning].cc = controller;
        midiMap[learning].channel = channel;
    }

    if (controller == 64)
    {
        const auto down = value > 63;

        if (down != sustainDown)
        {
            sustainDown = down;

            if (synth->voiceAllocator != nullptr)
                synth->voiceAllocator->sustainHold = down;

            if (! down)
                synth->releaseSustainedNotes();
        }

        return;
    }

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& entry = midiMap[i];

        if (entry.cc != controller || (entry.channel != 0 && entry.channel != channel))
            continue;

        const auto mapped = mappedControllerValue (entry, value);

        if (! mapped)
            return;

        const auto newValue = (float) *mapped / 127.0f;
        params[i]->setValue (newValue);
        params[i]->sendValueChangedMessageToListeners (newValue);
        synth->setParameter (i, engineStep (i, params[i]->getIntValue()));
    }
}
