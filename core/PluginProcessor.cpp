#include "PluginProcessor.h"
#include "PluginIdentity.h"
#include "DataFolderLock.h"
#include "LockedFileUpdate.h"

#include <utility>

namespace
{
    // Room in the scope for blocks that come before any prepareToPlay; from then on the scope
    // holds as many samples as the host announced.
    constexpr int scopeSamplesBeforePrepare = 512;
}

Zanthor_kyxAudioProcessor::Zanthor_kyxAudioProcessor (CoreServices coreServices)
    : services (std::move (coreServices)), warnings (services.log)
{
    if (! services.clockMs)
        services.clockMs = [] { return juce::Time::currentTimeMillis(); };

    dataFolder = services.dataFolder;

    for (int i = 0; i < bankFileCount; ++i)
        bankFilePaths[i] = dataFolder + bankFileNames[i];

    setDefaultMidiMap (midiMap);

    for (int i = 0; i < numParameters; ++i)
    {
        params[i] = new RyxParameter (*this, i);
        addParameter (params[i]);
    }

    for (int i = 0; i < numParameters; ++i)
        lastSentValues[i] = engineStep (i, params[i]->getIntValue());

    midiMapPath = dataFolder + midiMapFileName;

    {
        const DataFolderLock lock { juce::File (dataFolder) };
        keepIfUnreadable (lock, juce::File (midiMapPath), midiMapRootTag);
    }

    loadMidiMap (midiMapPath);

    // No engine yet: the first prepareToPlay builds it at the host's rate (or the first block at
    // synthSampleRate, for a host that never prepares), so that it is built once. Until then the
    // parameters hold every step it is to be given.
    reserveScope (scopeSamplesBeforePrepare);

    loadSettings();

    prepareDataFolder();

    currentBank = 0;

    // Straight into the bank: no block can run before the constructor returns, so the copy the
    // member function makes for a running block (857 KB, faulted in anew by every instance) is
    // not needed here. A failed load writes nothing.
    bankFromFile = ::loadBankFile (juce::File (bankFilePaths[0]), bank);

    if (! bankFromFile)
    {
        for (int n = 0; n < bankProgramCount; ++n)
            ::makeInitProgram (bank[n], n);

        warn ("Could not load default bank. Check your installation");
    }

    currentProgram = -1;
    setCurrentProgram (0);
    // No host listens yet: it reads the program when it lists them.
    programNoticeDue = false;
    programNoticeWanted = false;

    suspended = false;
}

Zanthor_kyxAudioProcessor::~Zanthor_kyxAudioProcessor()
{
    saveSettings();
    saveMidiMap (midiMapPath);

    const juce::ScopedLock sl (audioLock);
    suspended = true;
    auto engine = std::move (synth);
    engine.reset();
}

void Zanthor_kyxAudioProcessor::prepareDataFolder()
{
    const juce::File folder (dataFolder);
    folder.createDirectory();

    // While this holds the folder's lock no other instance is writing there, so the temporary
    // files of a write that was killed half-way can go.
    const DataFolderLock lock (folder);

    if (lock.isHeld())
    {
        juce::StringArray ownFiles (bankFileNames, bankFileCount);
        ownFiles.addArray ({ settingsFileName, midiMapFileName });
        removeStaleTemporaryFiles (folder, ownFiles);
    }

    // A plug-in copied into a host's folder by hand brings its factory banks along.
    if (! installMissingFactoryBanks (services.factoryBanks, folder))
        warn ("Could not write the factory banks into " + dataFolder);

    // Created only where there is none, never over a bank another instance has just written.
    // Most loads find one: the image (857 KB) is made only when needed.
    const juce::File userBank (bankFilePaths[userBankIndex]);

    if (userBank.exists())
        return;

    std::vector<ProgramRecord> init ((size_t) bankProgramCount);

    for (int n = 0; n < bankProgramCount; ++n)
        ::makeInitProgram (init[(size_t) n], n);

    const auto image = makeSavedBankImage (init.data());

    if (createFileWithContent (userBank, image.getData(), image.getSize()) == FileCreation::failed)
        warn ("Could not create USER_Sounds.ZanthorBank");
}

const juce::String Zanthor_kyxAudioProcessor::getName() const
{
    return PluginIdentity::name;
}

void Zanthor_kyxAudioProcessor::createSynth (float sampleRate)
{
    // Built outside the lock (it takes a while); only the swap and the steps wait for a running
    // block. Given the steps under the lock, it misses no step the window pushes meanwhile.
    auto fresh = std::make_unique<ZanthorSynth> (sampleRate);
    std::unique_ptr<ZanthorSynth> old;

    {
        const juce::ScopedLock sl (audioLock);
        old = std::move (synth);
        synth = std::move (fresh);
        synthSampleRate = sampleRate;

        int steps[numParameters];
        currentEngineSteps (steps);

        for (int i = 0; i < numParameters; ++i)
            synth->setParameter (i, steps[i]);

        refreshEngineReadouts();
    }
}

void Zanthor_kyxAudioProcessor::currentEngineSteps (int (&steps)[numParameters]) const
{
    for (int i = 0; i < numParameters; ++i)
        steps[i] = engineStep (i, params[i]->getIntValue());
}

void Zanthor_kyxAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    bool build = false;

    {
        const juce::ScopedLock sl (audioLock);
        build = synth == nullptr || sampleRate != (double) synthSampleRate;
    }

    if (build)
    {
        suspended = true;
        createSynth ((float) sampleRate);
        suspended = false;
    }

    {
        // Backed here, off the audio thread: the echo's first writes into a line of fresh pages
        // would take a page fault every 1024 samples there, for the first 2.7 s of echo.
        const juce::ScopedLock sl (audioLock);

        if (synth != nullptr)
            synth->output.echo.backLine();
    }

    reserveScope (samplesPerBlock);

    keyboardState.reset();
    blocksRunning = true;
}

void Zanthor_kyxAudioProcessor::releaseResources()
{
    const juce::ScopedLock sl (audioLock);
    blocksRunning = false;

    if (synth == nullptr)
        return;

    suspended = true;
    synth->reset();
    suspended = false;
}

void Zanthor_kyxAudioProcessor::setEngineParameter (int index, int step)
{
    if (index < 0 || index >= numParameters)
        return;

    const juce::ScopedLock sl (audioLock);

    if (synth != nullptr)
        synth->setParameter (index, engineStep (index, step));

    refreshEngineReadouts();
}

void Zanthor_kyxAudioProcessor::reserveScope (int samples)
{
    // Allocated outside the lock; a running block waits only for the swap.
    juce::AudioBuffer<float> scope (1, juce::jmax (0, samples));
    scope.clear();

    const juce::ScopedLock sl (audioLock);
    std::swap (scopeBuffer, scope);
    scopeCapacity = scopeBuffer.getNumSamples();
}

void Zanthor_kyxAudioProcessor::copyScope (juce::AudioBuffer<float>& destination)
{
    const juce::ScopedLock sl (audioLock);
    destination.makeCopyOf (scopeBuffer, true);
}

void Zanthor_kyxAudioProcessor::refreshEngineReadouts()
{
    ZanthorSynth::Readouts shown;

    if (synth != nullptr)
    {
        shown = synth->readouts();
    }
    else
    {
        int steps[numParameters];
        currentEngineSteps (steps);
        shown = ZanthorSynth::readoutsFor (steps, synthSampleRate);
    }

    shownLfoRateHz = shown.lfoRateHz;
    shownDelay2Seconds = shown.delay2Seconds;
}

void Zanthor_kyxAudioProcessor::warn (const juce::String& text)
{
    warnings.raise ({ "Warning", text });
}

std::vector<CoreWarning> Zanthor_kyxAudioProcessor::takePendingWarnings()
{
    return warnings.takePending();
}

void Zanthor_kyxAudioProcessor::setWarningDisplay (std::function<void (const CoreWarning&)> display)
{
    warnings.setDisplay (std::move (display));
}

juce::AudioProcessorEditor* Zanthor_kyxAudioProcessor::createEditor()
{
    return services.createEditor != nullptr ? services.createEditor (*this) : nullptr;
}
