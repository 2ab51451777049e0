#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Strict conversions for command-line values: the whole text must be the number
// ("44k", "12abc" and "" are rejected, where juce::String's own getters would say 44, 12, 0).
std::optional<int> parseWholeNumber (const juce::String& text);
std::optional<double> parseRealNumber (const juce::String& text);
