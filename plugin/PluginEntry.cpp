#include <BankData.h>
#include <core/PluginProcessor.h>
#include <editor/window/PluginEditor.h>

#include <pluginterfaces/vst/ivstunits.h>

namespace
{
    // The framework's VST3 client names its one program list after its program-change parameter,
    // 'prst'.
    constexpr Steinberg::Vst::ProgramListID programListId = 0x70727374;

    // A VST3 host learns of a program change that it did not make itself, or of new program names,
    // only through its unit handler; hosts without one are left alone.
    void notifyProgramListChange (Steinberg::FUnknown* componentHandler, int program)
    {
        void* answer = nullptr;

        if (componentHandler->queryInterface (Steinberg::Vst::IUnitHandler_iid, &answer) != Steinberg::kResultOk
            || answer == nullptr)
            return;

        auto* unitHandler = static_cast<Steinberg::Vst::IUnitHandler*> (answer);
        unitHandler->notifyProgramListChange (programListId, program);
        unitHandler->release();
    }
}

// Both framework clients create the processor through this function. The window is given to the
// processor here, where the plug-in links the editor, so the core never depends on it; so are the
// factory banks that this binary carries and the VST3 host's program list.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto services = CoreServices::system();
    services.createEditor = [] (Zanthor_kyxAudioProcessor& processor) -> juce::AudioProcessorEditor*
    {
        return new Zanthor_kyxAudioProcessorEditor (processor);
    };
    services.factoryBanks = { BankData::FactoryBanks_zip, (size_t) BankData::FactoryBanks_zipSize };
    services.notifyProgramListChange = notifyProgramListChange;

    return new Zanthor_kyxAudioProcessor (std::move (services));
}
