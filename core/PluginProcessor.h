#pragma once

#include "BankFile.h"
#include "CoreServices.h"
#include "CoreWarnings.h"
#include "DeferredCall.h"
#include "GlobalSettings.h"
#include "MidiMap.h"
#include <params/ParameterTable.h>
#include "ProgramRecord.h"
#include "RyxParameter.h"
#include <engine/ZanthorSynth.h>
#include <engine/ZeroedArray.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class DataFolderLock;

// The plug-in processor: owns the engine, the 38 parameters, the programs and banks, the host
// state, the global settings and the MIDI controller map.
//
// Threads. The block callback holds audioLock (re-entrant) for the whole block. Every
// message-thread operation here that touches the engine, the program arrays or midiMap takes
// audioLock for that work only, and never while it calls back into the host (parameter
// notifications, host display updates) or reads or writes files; so the lock is held for short,
// bounded stretches and the host cannot deadlock against it. Code outside the processor (the
// editor) reaches the program arrays only through the operations below; when it writes midiMap or
// pushes steps into the engine it takes audioLock, or uses setEngineParameter. Values that are read
// without the lock are atomics.
//
// Hosts. The VST3 client hands the processor the host's component handler through the framework's
// VST3 extensions, so that the window's own program changes reach the host's program list.
class Zanthor_kyxAudioProcessor : public juce::AudioProcessor,
                                  public juce::VST3ClientExtensions
{
public:
    explicit Zanthor_kyxAudioProcessor (CoreServices services);
    ~Zanthor_kyxAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override  { return 0.0; }
    bool acceptsMidi() const override              { return true; }
    bool producesMidi() const override             { return false; }
    bool isMidiEffect() const override             { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                { return services.createEditor != nullptr; }

    int getNumPrograms() override                  { return bankProgramCount; }
    int getCurrentProgram() override               { return currentProgram; }
    void setCurrentProgram (int index) override  { switchProgram (index, false); }
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void setIComponentHandler (Steinberg::FUnknown* handler) override  { componentHandler = handler; }

    //==============================================================================
    void handleMidiMessage (juce::MidiMessage message);
    juce::String getParameterValueText (int index);

    static void makeInitProgram (ProgramRecord& out, int n)  { ::makeInitProgram (out, n); }
    static void clearProgram (ProgramRecord& r)              { ::clearProgram (r); }
    static void clearBank (ProgramRecord* records)           { ::clearBank (records); }
    bool loadBankFile (const juce::String& path, ProgramRecord* records);
    void applyProgram (const ProgramRecord& r);

    //==============================================================================
    // The window's program operations. Each takes audioLock itself for the moment it touches the
    // program arrays. Those that write a bank file make their change in the file as it is on disk
    // at that moment, under the data folder's write lock, changing only the records the edit is
    // about; `bank` then takes the file's new content. A failure leaves memory and file as they
    // were.
    enum class EditResult
    {
        saved,
        notSaved,       // the bank file could not be written; nothing changed
        notUserBank,    // `bank` holds another bank's programs; nothing was written
        notLoaded,      // `bank` did not come from the bank file (it failed to load); nothing was written
        unreadable,     // the bank file as it is now is no bank file; nothing was written
        clipboardEmpty  // nothing has been copied yet; nothing changed
    };

    // The current steps under `name` into the current slot of the current bank and its file; the
    // slot's working program becomes that record.
    EditResult overwriteCurrentBank (const juce::String& name);

    // Loads bank file `index` into `bank` and makes it the current bank, both at once; false
    // leaves both as they were.
    bool loadBank (int index);

    // Like setCurrentProgram, but also for the current program, whose stored version then replaces
    // any unsaved edits. The window's way to change programs: the host's program list follows.
    void selectProgram (int index);

    // The current sound under `name` into USER slot n, which becomes the current program.
    EditResult storeProgram (int n, const juce::String& name);
    EditResult initUserProgram (int n);
    EditResult swapUserPrograms (int a, int b);

    // The copied program into slot n of the current bank and its file; it also becomes the current
    // slot's working program and is applied, while that slot's stored version stays as it was.
    EditResult pasteClipboard (int n);

    // Copies the stored program of slot n and returns its name.
    juce::String copyProgramToClipboard (int n);

    // Copies for the window, taken under audioLock (a MIDI program change rewrites working programs).
    juce::String bankProgramName (int n);
    ProgramRecord workingProgram (int n);

    // Gives the current slot's working program the name that getProgramName reports for it, so an
    // empty working name takes the bank program's.
    void fillWorkingProgramName();

    void loadSettings();
    void saveSettings();
    bool loadMidiMap (const juce::String& path);
    void saveMidiMap (const juce::String& path);
    void settingChanged (int index, int value);

    // The editor's reads and writes of midiMap and midiLearnIndex. Each takes audioLock, so a
    // block never sees an entry half written; an index outside 0..37 reads an unassigned entry
    // and writes nothing.
    MidiCcAssignment getMidiMapEntry (int index);
    void copyMidiMap (MidiMap& out);
    void setMidiMapEntry (int index, int cc, int channel, int min, int max);   // reserved bytes kept
    void setMidiMapField (int index, MidiMapField field, int value);
    void resetMidiMapEntry (int index, MidiMapReset how);
    void resetMidiMap (MidiMapReset how);

    // MIDI learn for one parameter: start returns its entry as it was, which abort puts back into
    // that same entry. Finishing keeps what was learned; both end learning.
    MidiCcAssignment startMidiLearn (int index);
    void finishMidiLearn();
    void abortMidiLearn (int index, const MidiCcAssignment& saved);

    // Warnings raised while no editor showed them; taking them forgets them.
    std::vector<CoreWarning> takePendingWarnings();

    // The open editor's way of showing a warning, called on the message thread; the editor sets
    // it when it opens and an empty function when it closes. Without one, warnings are logged and
    // kept for takePendingWarnings: the core itself never opens a window.
    void setWarningDisplay (std::function<void (const CoreWarning&)> display);

    // A new engine at that rate, given the current steps, in place of the one there was (none
    // until the first prepareToPlay or block).
    void createSynth (float sampleRate);

    // Pushes one step into the engine from any thread, held within the parameter's range.
    void setEngineParameter (int index, int step);

    // The last block's output (one channel, marked cleared when the block had no channel; of a
    // block longer than announced, its latest samples), for the editor's oscilloscope and
    // meter. Takes audioLock for the copy only.
    void copyScope (juce::AudioBuffer<float>& destination);

    //==============================================================================
    juce::AudioBuffer<float> scopeBuffer;
    juce::String dataFolder;
    std::atomic<bool> stateRestored { false };
    std::atomic<bool> clipboardFull { false };
    std::atomic<int> currentProgram { 0 };
    juce::String bankFilePaths[bankFileCount];
    std::atomic<int> currentBank { 0 };
    std::atomic<bool> bankFromFile { false };   // `bank` holds what the file currentBank names held when read
    // Filled by the constructor, from bank 0's file or else with init programs: not cleared
    // before, as every record is written then anyway.
    ProgramRecord bank[bankProgramCount];
    // Only the programs that were played are ever written: the rest take no memory.
    ZeroedArray<ProgramRecord> workingPrograms { (size_t) bankProgramCount };
    ProgramRecord programClipboard {};
    RyxParameter* params[numParameters] {};
    int lastSentValues[numParameters] {};
    std::atomic<int> globalSettings[numGlobalSettings] {};
    juce::String midiMapPath;
    MidiMap midiMap {};
    std::atomic<int> midiLearnIndex { -1 };
    float synthSampleRate = 44100.0f;   // the engine's rate, or the rate assumed until a host names one; under audioLock
    std::atomic<bool> suspended { true };
    juce::MidiKeyboardState keyboardState;
    juce::CriticalSection audioLock;
    std::unique_ptr<ZanthorSynth> synth;   // none until the first prepareToPlay or block
    bool sustainDown = false;
    std::atomic<juce::int64> lastStateRestoreMs { 0 };

private:
    using ParameterSet = std::array<bool, numParameters>;

    // Called by each parameter as its value is set: while a host's program waits for the next
    // block, a value set by anyone but the program itself and the blocks' own thread (a host's
    // edit after its choice, the window) is kept over the program when it goes in.
    friend class RyxParameter;
    void noteValueSet (int index);

    // The parts of applyProgram that must run under audioLock; returns the parameters that an
    // entry named, whose hosts are then told outside the lock. Any program put in place this way
    // replaces one still waiting for the next block.
    ParameterSet applyProgramLocked (const ProgramRecord& r);
    // The program a VST3 host chose, put in place under audioLock if one is waiting.
    void applyWaitingProgramLocked();
    void notifyHost (const ParameterSet& changed);
    void storeCurrentSteps (ProgramRecord& r, const juce::String& name);
    // The window also reloads the current program, and has the host's program list follow.
    void switchProgram (int index, bool byWindow);
    void askForProgramNotice();
    void announceDueProgram();                    // audio thread, at the end of a block
    void announceProgramLater();                  // from the message thread, soon
    void tellHostAboutProgramChosenElsewhere();   // message thread

    // After the window changed the current program or the names in the loaded bank: the host reads
    // the program and the names again (VST2 hosts on the display update, VST3 hosts when told
    // through the component handler). Message thread.
    void tellHostAboutPrograms();
    EditResult reportBankEdit (EditResult result);
    void reportValuesToHost();

    // Applies `edit` to the records of bank file `bankIndex` as it is on disk and writes it back,
    // then gives `bank` the new content when it still holds that bank. Refused unless `bank` holds
    // that bank, read from its file. `edit` runs under audioLock.
    EditResult editBankFile (int bankIndex, const std::function<void (ProgramRecord*)>& edit);

    // Stores the current steps under `name` into `slot` of bank `bankIndex` through editBankFile;
    // `stored` receives the record as the file holds it.
    EditResult storeCurrentSound (int bankIndex, int slot, const juce::String& name, ProgramRecord& stored);
    // Clears what killed writes left in the data folder, then creates the bank files it lacks.
    void prepareDataFolder();
    void pushChangedParameters();
    void dispatchNotes (const juce::MidiBuffer& midi, int numSamples);
    void handleController (int controller, int value, int channel);
    // Each parameter's step as the engine is given it, held within the parameter's range.
    void currentEngineSteps (int (&steps)[numParameters]) const;
    // From the engine, or, while there is none, from what one built now would show.
    void refreshEngineReadouts();
    void reserveScope (int samples);
    void copyBlockToScope (const juce::AudioBuffer<float>& block);
    void warn (const juce::String& text);

    // Moves one of the user's XML files aside, with a warning naming the kept copy, when it is
    // there but unreadable. False when it is unreadable and could not be moved, or when `lock`
    // (on the file's folder) did not come: the file must then not be written over.
    bool keepIfUnreadable (const DataFolderLock& lock, const juce::File& file, juce::StringRef rootTag);

    CoreServices services;
    CoreWarnings warnings;

    // The engine's read-outs shown in value texts, copied under audioLock so the editor reads them freely.
    std::atomic<float> shownLfoRateHz { 0.0f }, shownDelay2Seconds { 0.0f };

    // The most samples scopeBuffer holds without allocating: the block size that prepareToPlay
    // announced. Changed under audioLock.
    int scopeCapacity = 0;

    // Set in the VST3 build by a state restore and by a program that a host chose; taken by the
    // next block (reportValuesToHost).
    std::atomic<bool> valuesToReport { false };
    // A program that a VST3 host chose while blocks run, put in place at the start of the next
    // block; -1 when none waits. Written under audioLock, read by noteValueSet from any thread.
    std::atomic<int> waitingProgram { -1 };
    // One bit per parameter set meanwhile by others than the blocks' thread (noteValueSet).
    std::atomic<std::uint64_t> valuesSetWhileWaiting { 0 };
    static_assert (numParameters <= 64, "one bit per parameter");
    std::atomic<std::thread::id> blockThread {};
    bool inBlock = false;   // under audioLock: a block is running on this thread
    // Between prepareToPlay and releaseResources: a block is to come.
    std::atomic<bool> blocksRunning { false };
    std::atomic<Steinberg::FUnknown*> componentHandler { nullptr };
    // A VST3 program change made off the message thread, still to be announced (askForProgramNotice):
    // due until a block has passed, then wanted until the message thread has announced it.
    std::atomic<bool> programNoticeDue { false }, programNoticeWanted { false };
    DeferredCall programNotice { [this] { tellHostAboutProgramChosenElsewhere(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zanthor_kyxAudioProcessor)
};
