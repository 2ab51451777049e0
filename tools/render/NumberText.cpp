/*
 * Converts command-line text to an int or a double only when the whole text is one number. Leading
 * white space, trailing characters, an out-of-range value (errno set) or, for reals, an infinite
 * or NaN result all give nullopt.
 */
#include "NumberText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

std::optional<int> parseWholeNumber (const juce::String& text)
{
    const auto s = text.toStdString();
    // strtol and strtod skip leading white space on their own, so " 12" is refused here.
    if (s.empty() || std::isspace ((unsigned char) s.front()))
        return std::nullopt;

    char* end = nullptr;
    errno = 0;
    const long v = std::strtol (s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return (int) v;
}

std::optional<double> parseRealNumber (const juce::String& text)
{
    const auto s = text.toStdString();
    if (s.empty() || std::isspace ((unsigned char) s.front()))
        return std::nullopt;

    char* end = nullptr;
    errno = 0;
    const double v = std::strtod (s.c_str(), &end);
    if (errno != 0 || *end != '\0' || ! std::isfinite (v))
        return std::nullopt;
    return v;
}
