#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>

class Zanthor_kyxAudioProcessor;

// The host-visible parameter, one per parameterTable row. The value is normalised 0..1 but is
// stored as given (clamping is the callers' business); the engine only ever sees steps held within
// 0..max. Value and step are atomics: hosts set them from any thread while a block reads them.
class RyxParameter final : public juce::AudioProcessorParameter
{
public:
    RyxParameter (Zanthor_kyxAudioProcessor& owner, int tableIndex);
    ~RyxParameter() override = default;

    float getValue() const override                          { return value.load (std::memory_order_relaxed); }
    void setValue (float newValue) override;
    // The value a host's reset puts back: the parameter's own initial value.
    float getDefaultValue() const override                   { return defaultValue; }
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override                   { return {}; }
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override                    { return true; }
    Category getCategory() const override                    { return genericParameter; }

    // int(max x value), as last kept by setValue; may lie outside 0..max for values outside 0..1.
    int getIntValue() const noexcept                         { return intValue.load (std::memory_order_relaxed); }
    int getMax() const noexcept                              { return max; }
    const juce::String& getId() const noexcept               { return id; }

private:
    Zanthor_kyxAudioProcessor& owner;
    const int index, max;
    std::atomic<int> intValue { 0 };
    const float defaultValue;
    std::atomic<float> value;
    const juce::String id, name;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RyxParameter)
};
