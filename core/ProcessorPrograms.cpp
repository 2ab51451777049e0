#include "PluginProcessor.h"
#include "LockedFileUpdate.h"
#include "StateChunk.h"
#include <cstring>

namespace
{
    // Set while this thread puts a program's values in place.
    thread_local bool applyingProgram = false;

    bool isProgramIndex (int n) noexcept  { return n >= 0 && n < bankProgramCount; }
    bool isBankIndex (int n) noexcept     { return n >= 0 && n < bankFileCount; }

    std::unique_ptr<ProgramRecord[]> readBank (const juce::String& path)
    {
        auto records = std::make_unique<ProgramRecord[]> ((size_t) bankProgramCount);

        if (! ::loadBankFile (juce::File (path), records.get()))
            return {};

        return records;
    }
}

//==============================================================================
bool Zanthor_kyxAudioProcessor::loadBankFile (const juce::String& path, ProgramRecord* records)
{
    if (records == nullptr)
        return false;

    // The file is read outside the lock; only the copy waits for a running block.
    const auto loaded = readBank (path);

    if (loaded == nullptr)
        return false;

    const juce::ScopedLock sl (audioLock);
    std::copy (loaded.get(), loaded.get() + bankProgramCount, records);
    return true;
}

//==============================================================================
Zanthor_kyxAudioProcessor::ParameterSet Zanthor_kyxAudioProcessor::applyProgramLocked (const ProgramRecord& r)
{
    waitingProgram = -1;
    const juce::ScopedValueSetter<bool> applying (applyingProgram, true);
    ParameterSet named {};
    const auto slot = currentProgram.load();

    if (isProgramIndex (slot) && &r != &workingPrograms[slot])
        workingPrograms[slot] = r;

    const auto& applied = isProgramIndex (slot) ? workingPrograms[slot] : r;

    for (int i = 0; i < numParameters; ++i)
        params[i]->setValue (valueFromStep (parameterTable[i].max, parameterTable[i].defaultStep));

    for (const auto& entry : applied.params)
    {
        const auto i = paramIndexFromSlotId (entry.id);

        if (i < 0)
            continue;

        const auto max = parameterTable[i].max;
        params[i]->setValue (valueFromStep (max, entry.value));
        named[(size_t) i] = true;

        // Steps beyond any controller value never reach the engine; the rest arrive held
        // within the parameter's range.
        if (entry.value >= 0 && entry.value <= 127 && synth != nullptr)
            synth->setParameter (i, engineStep (i, params[i]->getIntValue()));
    }

    for (int i = 0; i < numParameters; ++i)
        lastSentValues[i] = params[i]->getIntValue();

    refreshEngineReadouts();
    return named;
}

void Zanthor_kyxAudioProcessor::applyWaitingProgramLocked()
{
    const auto waiting = waitingProgram.load();

    if (waiting < 0)
        return;

    const auto kept = valuesSetWhileWaiting.exchange (0);
    std::array<float, numParameters> keptValues {};

    for (int i = 0; i < numParameters; ++i)
        keptValues[(size_t) i] = params[i]->getValue();

    applyProgramLocked (bank[waiting]);

    for (int i = 0; i < numParameters; ++i)
        if (((kept >> i) & 1u) != 0)
            params[i]->setValue (keptValues[(size_t) i]);

    valuesToReport = true;
}

void Zanthor_kyxAudioProcessor::noteValueSet (int index)
{
    if (waitingProgram.load (std::memory_order_relaxed) < 0 || applyingProgram
        || blockThread.load (std::memory_order_relaxed) == std::this_thread::get_id())
        return;

    valuesSetWhileWaiting.fetch_or (std::uint64_t { 1 } << index);
}

void Zanthor_kyxAudioProcessor::notifyHost (const ParameterSet& changed)
{
    for (int i = 0; i < numParameters; ++i)
        if (changed[(size_t) i])
            params[i]->sendValueChangedMessageToListeners (params[i]->getValue());
}

void Zanthor_kyxAudioProcessor::applyProgram (const ProgramRecord& r)
{
    ParameterSet named;

    {
        const juce::ScopedLock sl (audioLock);
        named = applyProgramLocked (r);
    }

    notifyHost (named);
}

void Zanthor_kyxAudioProcessor::storeCurrentSteps (ProgramRecord& r, const juce::String& name)
{
    r.magic = programMagic;
    r.version = programVersion;
    setRecordText (r.name, name);
    setRecordText (r.secondName, name);
    setRecordText (r.category, programCategory);

    for (int i = 0; i < numParameters; ++i)
    {
        std::memcpy (r.params[i].id, parameterTable[i].id, sizeof (r.params[i].id));
        r.params[i].value = engineStep (i, params[i]->getIntValue());
    }
}

Zanthor_kyxAudioProcessor::EditResult Zanthor_kyxAudioProcessor::overwriteCurrentBank (const juce::String& name)
{
    const auto slot = currentProgram.load();
    const auto bankIndex = currentBank.load();

    if (! isProgramIndex (slot) || ! isBankIndex (bankIndex))
        return EditResult::notSaved;

    ProgramRecord stored;
    const auto result = storeCurrentSound (bankIndex, slot, name, stored);

    if (result != EditResult::saved)
        return result;

    {
        const juce::ScopedLock sl (audioLock);
        workingPrograms[slot] = stored;
    }

    tellHostAboutPrograms();
    return result;
}

//==============================================================================
Zanthor_kyxAudioProcessor::EditResult
Zanthor_kyxAudioProcessor::editBankFile (int bankIndex, const std::function<void (ProgramRecord*)>& edit)
{
    if (! isBankIndex (bankIndex))
        return EditResult::notSaved;

    {
        const juce::ScopedLock sl (audioLock);

        if (currentBank != bankIndex)
            return EditResult::notUserBank;

        // The user chose the slots from what the window listed; programs that never came from
        // the file say nothing about it.
        if (! bankFromFile)
            return EditResult::notLoaded;
    }

    // The edit goes into the file as it is now: another instance on the same data folder may
    // have changed other records since this one loaded it.
    auto edited = std::make_unique<ProgramRecord[]> ((size_t) bankProgramCount);

    const auto outcome = updateFileUnderLock (juce::File (bankFilePaths[bankIndex]), bankFileSize,
                                              [&] (const juce::MemoryBlock* current, juce::MemoryBlock& replacement)
    {
        if (current == nullptr || ! parseBankImage (current->getData(), current->getSize(), edited.get()))
            return false;

        {
            const juce::ScopedLock sl (audioLock);
            edit (edited.get());
        }

        replacement = makeSavedBankImage (edited.get());
        return true;
    });

    if (outcome == FileUpdate::refused || outcome == FileUpdate::unreadable)
        return EditResult::unreadable;

    if (outcome != FileUpdate::written)
        return EditResult::notSaved;

    const juce::ScopedLock sl (audioLock);

    // A state restore on another thread may have loaded another bank meanwhile; the file holds the
    // edit all the same.
    if (currentBank == bankIndex)
    {
        std::copy (edited.get(), edited.get() + bankProgramCount, bank);
        bankFromFile = true;
    }

    return EditResult::saved;
}

Zanthor_kyxAudioProcessor::EditResult
Zanthor_kyxAudioProcessor::storeCurrentSound (int bankIndex, int slot, const juce::String& name, ProgramRecord& stored)
{
    return editBankFile (bankIndex, [&] (ProgramRecord* edited)
    {
        storeCurrentSteps (edited[slot], name);
        clearUnusedSlots (edited[slot]);   // as the file will hold it, so the two copies agree
        stored = edited[slot];
    });
}

bool Zanthor_kyxAudioProcessor::loadBank (int index)
{
    if (! isBankIndex (index))
        return false;

    const auto loaded = readBank (bankFilePaths[index]);

    if (loaded == nullptr)
        return false;

    {
        const juce::ScopedLock sl (audioLock);
        std::copy (loaded.get(), loaded.get() + bankProgramCount, bank);
        currentBank = index;
        bankFromFile = true;
    }

    tellHostAboutPrograms();
    return true;
}

Zanthor_kyxAudioProcessor::EditResult Zanthor_kyxAudioProcessor::storeProgram (int n, const juce::String& name)
{
    if (! isProgramIndex (n))
        return EditResult::notSaved;

    ProgramRecord stored;
    const auto result = storeCurrentSound (userBankIndex, n, name, stored);

    if (result != EditResult::saved)
        return result;

    {
        const juce::ScopedLock sl (audioLock);
        currentProgram = n;
        workingPrograms[n] = stored;
    }

    tellHostAboutPrograms();
    return result;
}

Zanthor_kyxAudioProcessor::EditResult Zanthor_kyxAudioProcessor::initUserProgram (int n)
{
    if (! isProgramIndex (n))
        return EditResult::notSaved;

    return reportBankEdit (editBankFile (userBankIndex, [n] (ProgramRecord* edited) { ::makeInitProgram (edited[n], n); }));
}

Zanthor_kyxAudioProcessor::EditResult Zanthor_kyxAudioProcessor::swapUserPrograms (int a, int b)
{
    if (! isProgramIndex (a) || ! isProgramIndex (b))
        return EditResult::notSaved;

    return reportBankEdit (editBankFile (userBankIndex, [a, b] (ProgramRecord* edited) { std::swap (edited[a], edited[b]); }));
}

Zanthor_kyxAudioProcessor::EditResult Zanthor_kyxAudioProcessor::pasteClipboard (int n)
{
    if (! isProgramIndex (n))
        return EditResult::notSaved;

    if (! clipboardFull)
        return EditResult::clipboardEmpty;

    const auto result = editBankFile (currentBank, [this, n] (ProgramRecord* edited) { edited[n] = programClipboard; });

    if (result != EditResult::saved)
        return result;

    ParameterSet named;

    {
        const juce::ScopedLock sl (audioLock);
        named = applyProgramLocked (programClipboard);
    }

    notifyHost (named);
    return reportBankEdit (result);
}

juce::String Zanthor_kyxAudioProcessor::copyProgramToClipboard (int n)
{
    if (! isProgramIndex (n))
        return {};

    const juce::ScopedLock sl (audioLock);
    programClipboard = bank[n];
    clipboardFull = true;
    return recordText (programClipboard.name);
}

juce::String Zanthor_kyxAudioProcessor::bankProgramName (int n)
{
    if (! isProgramIndex (n))
        return {};

    const juce::ScopedLock sl (audioLock);
    return recordText (bank[n].name);
}

ProgramRecord Zanthor_kyxAudioProcessor::workingProgram (int n)
{
    ProgramRecord copy;
    clearProgram (copy);

    if (isProgramIndex (n))
    {
        const juce::ScopedLock sl (audioLock);
        copy = workingPrograms[n];
    }

    return copy;
}

void Zanthor_kyxAudioProcessor::fillWorkingProgramName()
{
    const auto slot = currentProgram.load();

    if (! isProgramIndex (slot))
        return;

    const auto name = getProgramName (slot);
    const juce::ScopedLock sl (audioLock);

    if (currentProgram == slot)
        setRecordText (workingPrograms[slot].name, name);
}

//==============================================================================
void Zanthor_kyxAudioProcessor::selectProgram (int index)
{
    switchProgram (index, true);
}

void Zanthor_kyxAudioProcessor::tellHostAboutPrograms()
{
    updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));

    if (auto* handler = componentHandler.load(); handler != nullptr && services.notifyProgramListChange != nullptr)
        services.notifyProgramListChange (handler, currentProgram);
}

Zanthor_kyxAudioProcessor::EditResult Zanthor_kyxAudioProcessor::reportBankEdit (EditResult result)
{
    // A saved edit may have renamed programs of the loaded bank.
    if (result == EditResult::saved)
        tellHostAboutPrograms();

    return result;
}

void Zanthor_kyxAudioProcessor::switchProgram (int index, bool byWindow)
{
    // Hosts and MIDI pass 0..127; anything else would index past the program arrays.
    if (! isProgramIndex (index))
        return;

    ParameterSet named {};
    bool applied = false;

    {
        const juce::ScopedLock sl (audioLock);

        if (index == currentProgram && ! byWindow)
            return;

        currentProgram = index;

        if (services.clockMs() - lastStateRestoreMs >= 200)
        {
            if (! byWindow && wrapperType == wrapperType_VST3 && blocksRunning && ! inBlock
                && ! juce::MessageManager::existsAndIsCurrentThread())
            {
                // Off its message thread the framework's VST3 client does not take the new values
                // into its own copy of them, and a host may read that copy right after choosing
                // the program and send what it read, with the next block (Ardour does); the client
                // applies those values before the block, where they would land on the new
                // program's sound. The program goes in after them, and the block reports its
                // values to the host.
                valuesSetWhileWaiting = 0;
                waitingProgram = index;
            }
            else
            {
                named = applyProgramLocked (bank[index]);
                applied = true;
            }
        }
    }

    // The values first: a host that marks its preset as edited when values change clears the mark
    // when it then hears of the program.
    if (applied)
        notifyHost (named);

    if (byWindow)
        tellHostAboutPrograms();
    else if (wrapperType != wrapperType_VST3)
        updateHostDisplay();
    else if (juce::MessageManager::existsAndIsCurrentThread())
        announceProgramLater();   // not inside the host's call: Ardour holds a lock there that its answer takes
    else
        askForProgramNotice();
}

void Zanthor_kyxAudioProcessor::askForProgramNotice()
{
    // The framework's VST3 client keeps its own copy of every value, which it updates only for
    // changes made on its message thread: changes made elsewhere reach the host as reports at the
    // end of the next block. Told of a program, it has the host read every value again from that
    // copy; a host doing so before it has taken the block's reports would write the old program's
    // values back over the new one. So the program is announced from the message thread, after
    // the values, as the window announces its own; and only once a block has passed, as a host
    // re-applying its remembered program while it reopens a project restores the project's state
    // right after it, and values announced in between would reach the plug-in after the restore.
    programNoticeDue = true;
}

void Zanthor_kyxAudioProcessor::announceDueProgram()
{
    if (programNoticeDue.exchange (false))
        announceProgramLater();
}

void Zanthor_kyxAudioProcessor::announceProgramLater()
{
    programNoticeWanted = true;
    programNotice.ask();
}

void Zanthor_kyxAudioProcessor::tellHostAboutProgramChosenElsewhere()
{
    // A state restore since then has told the host everything itself.
    if (! programNoticeWanted.exchange (false))
        return;

    ParameterSet all;
    all.fill (true);
    notifyHost (all);
    tellHostAboutPrograms();
}

//==============================================================================
const juce::String Zanthor_kyxAudioProcessor::getProgramName (int index)
{
    if (! isProgramIndex (index))
        return {};

    const juce::ScopedLock sl (audioLock);
    const auto working = recordText (workingPrograms[index].name);
    const auto name = working.isNotEmpty() ? working : recordText (bank[index].name);

    // Hosts and validators refuse programs without a name; a hand-made bank may have one.
    return name.isNotEmpty() ? name : juce::String::formatted ("Program %03d", index);
}

void Zanthor_kyxAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! isProgramIndex (index))
        return;

    const juce::ScopedLock sl (audioLock);
    setRecordText (bank[index].name, newName);
}

//==============================================================================
void Zanthor_kyxAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement preset ("PRESET");
    juce::String name;
    const auto slot = currentProgram.load();

    if (isProgramIndex (slot))
    {
        const juce::ScopedLock sl (audioLock);
        name = recordText (workingPrograms[slot].name);
    }

    preset.createNewChildElement ("BANK")->setAttribute ("NUMBERBNK", currentBank.load());

    auto* program = preset.createNewChildElement ("PROGRAM");
    program->setAttribute ("NAME", name);
    program->setAttribute ("NUMBER", juce::jlimit (0, bankProgramCount - 1, slot));

    for (int i = 0; i < numParameters; ++i)
    {
        auto* param = preset.createNewChildElement ("PARAM");
        param->setAttribute ("NUM", i);
        param->setAttribute ("ID", parameterTable[i].id);
        param->setAttribute ("ValueMidi", params[i]->getIntValue());
        param->setAttribute ("ValueFloat", (double) params[i]->getValue());
        param->addTextElement (parameterTable[i].name);
    }

    copyXmlToBinary (preset, destData);
}

void Zanthor_kyxAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    lastStateRestoreMs = services.clockMs();

    const auto preset = parseStateChunk (data, (size_t) juce::jmax (0, sizeInBytes));

    auto state = std::make_unique<PresetState>();

    if (preset == nullptr || ! readPresetState (*preset, *state))
        return;

    // A bank whose file cannot be loaded is not selected: `bank` must always hold the programs
    // of the file that currentBank names, or a later overwrite would write them over another bank.
    std::unique_ptr<ProgramRecord[]> loadedBank;
    int loadedBankIndex = -1;

    // The last BANK that loads wins; trying them from the end reads at most what is needed.
    for (auto it = state->bankRequests.rbegin(); it != state->bankRequests.rend() && loadedBank == nullptr; ++it)
    {
        if (isBankIndex (*it))
        {
            loadedBank = readBank (bankFilePaths[*it]);
            loadedBankIndex = *it;
        }
    }

    auto& record = state->record;
    const auto number = state->programNumber;
    setRecordText (record.name, state->name);
    ParameterSet named;

    {
        const juce::ScopedLock sl (audioLock);

        if (loadedBank != nullptr)
        {
            std::copy (loadedBank.get(), loadedBank.get() + bankProgramCount, bank);
            currentBank = loadedBankIndex;
            bankFromFile = true;
        }

        currentProgram = isProgramIndex (number) ? number : 0;
        named = applyProgramLocked (record);
    }

    notifyHost (named);

    // Only the VST3 client holds notifications back for the next block; a VST2 host would take
    // a second round of them for changes of its own.
    if (wrapperType == wrapperType_VST3)
        valuesToReport = true;

    programNoticeDue = false;
    programNoticeWanted = false;

    stateRestored = true;
}
