#include <BankData.h>
#include <core/PluginProcessor.h>
#include <editor/window/PluginEditor.h>

// Both framework clients create the processor through this function. The window is given to the
// processor here, where the plug-in links the editor, so the core never depends on it; so are the
// factory banks that this binary carries.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto services = CoreServices::system();
    services.createEditor = [] (Zanthor_kyxAudioProcessor& processor) -> juce::AudioProcessorEditor*
    {
        return new Zanthor_kyxAudioProcessorEditor (processor);
    };
    services.factoryBanks = { BankData::FactoryBanks_zip, (size_t) BankData::FactoryBanks_zipSize };

    return new Zanthor_kyxAudioProcessor (std::move (services));
}
