/*
 * Turns a parameter's current normalised value into its display text, using either the step the
 * value falls on or a formula chosen by parameter index.
 */
#include "PluginProcessor.h"

juce::String Zanthor_kyxAudioProcessor::getParameterValueText (int index)
{
    if (index < 0 || index >= numParameters)
        return {};

    const auto v = params[index]->getValue();
    const auto s = saturatingStep (parameterTable[index].max, v);

    // Values from hosts may lie anywhere; their products are converted without overflow.
    auto truncated = [] (float x) { return saturatingStep (1, x); };

    auto word = [s] (std::initializer_list<const char*> words) -> juce::String
    {
        // A step outside the list gives an empty string.
        return s >= 0 && s < (int) words.size() ? words.begin()[s] : "";
    };

    switch (index)
    {
        case 2: case 6:
            return word ({ "off", "sawtooth", "square" });
        case 3:
            // For example, v = 0.5 gives 0.5 x 40 + 10 = 30, shown as PW 30 %.
            return juce::String::formatted ("PW %d %%", truncated (v * 40.0f + 10.0f));
        case 4: case 8:
            return word ({ "32'", "16'", "8'", "4'", "2'" });
        case 9:
            // v = 0.75 gives +50 cents, and v = 0.25 gives -50 cents, whose minus sign comes from
            // the number itself.
            return juce::String::formatted ("%s%d cents", v > 0.5f ? "+" : "", truncated (v * 200.0f - 100.0f));
        case 16:
            return juce::String::formatted ("%d ms", truncated (shownDelay2Seconds.load() * 1000.0f + 0.5f));
        case 21:
            return juce::String::formatted ("%1.1f Hz", (double) shownLfoRateHz.load());
        case 34:
            return word ({ "good old filter", "crunchy filter", "high reso ZDF" });
        default:
            return juce::String (s) + " ";
    }
}
