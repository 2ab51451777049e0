#include "PluginProcessor.h"

// Both framework clients create the processor through this function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Zanthor_kyxAudioProcessor();
}
