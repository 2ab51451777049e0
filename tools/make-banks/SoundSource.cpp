/*
 * Turns the text form of a factory bank into one step array per program. parseSoundSource reads
 * the text line by line, strips comments, and passes the part after the colon to applySettings.
 * applySettings fills a Settings array in which -1 marks every parameter the line leaves alone. A
 * style line stores that array under its name for later lines, and a program line lays it over
 * defaultSteps. Values are either words, looked up through parameterWords by stepFromWord, or
 * decimal step numbers checked against parameterTable's largest step. A style must be defined on
 * an earlier line than any line that uses it, because lookups happen as each line is read.
 */
#include "SoundSource.h"

#include <map>

namespace
{
    constexpr int maxNameLength = 14;   // what the program browser shows whole after "%03d: "

    struct WordStep { const char* word; int step; };

    struct ParameterWords
    {
        const char* id;
        std::vector<WordStep> words;
    };

    // Built once, on the first call. Each id must equal a parameterTable id exactly, because
    // stepFromWord compares the strings; a parameter missing from this table accepts step numbers
    // only.
    const std::vector<ParameterWords>& parameterWords()
    {
        static const std::vector<WordStep> waveform { { "off", 0 }, { "saw", 1 }, { "pulse", 2 } };
        static const std::vector<WordStep> range { { "-2oct", 0 }, { "-1oct", 1 }, { "0oct", 2 },
                                                   { "+1oct", 3 }, { "+2oct", 4 } };
        static const std::vector<WordStep> onOff { { "off", 0 }, { "on", 1 } };

        static const std::vector<ParameterWords> table {
            { "waveform1", waveform },
            { "waveform2", waveform },
            { "range1", range },
            { "range2", range },
            { "filtertype", { { "lp", 0 }, { "bp", 1 }, { "hp", 2 } } },
            { "lfowave", { { "sine", 0 }, { "sawup", 1 }, { "sawdown", 2 }, { "square", 3 },
                           { "noise", 4 }, { "sh", 5 } } },
            { "quality", { { "good", 0 }, { "crunchy", 1 }, { "zdf", 2 } } },
            { "glideauto", onOff },
            { "prsneq", onOff },
            { "filtersmooth", onOff },
            { "filterkt", onOff },
            { "synclfo", onOff },
        };
        return table;
    }

    bool isStyleName (const juce::String& s)
    {
        // At least one character must follow '@', so a bare "@" is rejected; whitespace, '#' and
        // ':' cannot occur in a style name.
        return s.length() > 1 && s[0] == '@'
               && s.substring (1).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-");
    }

    bool isPrintableAscii (const juce::String& s)
    {
        // Checks each character, so a tab or any non-ASCII letter makes the name fail.
        for (auto c : s)
            if (c < 32 || c > 126)
                return false;
        return true;
    }

    // The steps that a line sets explicitly, -1 where it sets nothing: a style carries only
    // these, so that styles for different parts of a sound can be combined.
    using Settings = std::array<int, numParameters>;

    // Every slot starts at -1, so a line that sets nothing overrides nothing when it is merged.
    Settings nothingSet()
    {
        Settings s;
        s.fill (-1);
        return s;
    }

    // Applies the items of one settings list to `steps`; returns an error text or "".
    juce::String applySettings (const juce::String& settings,
                                const std::map<juce::String, Settings>& styles,
                                Settings& steps)
    {
        juce::StringArray items;
        // Items are split on spaces and tabs only, with no quoting, so a value can never contain
        // whitespace.
        items.addTokens (settings, " \t", "");
        items.removeEmptyStrings();

        for (const auto& item : items)
        {
            if (item.startsWithChar ('@'))
            {
                auto style = styles.find (item.substring (1));
                if (style == styles.end())
                    return "unknown style '" + item + "'";
                // Copies only the slots the style sets, so later items win: in "@a @b cutoff=3",
                // cutoff ends at 3 whatever a and b set.
                for (size_t i = 0; i < steps.size(); ++i)
                    if (style->second[i] >= 0)
                        steps[i] = style->second[i];
                continue;
            }

            const int eq = item.indexOfChar ('=');
            // eq is -1 when there is no '=' and 0 for an empty id such as "=5"; both are rejected
            // here.
            if (eq <= 0)
                return "expected id=value or @style, found '" + item + "'";

            const auto id = item.substring (0, eq);
            const auto value = item.substring (eq + 1);
            const int index = paramIndexFromId (id);
            if (index < 0)
                return "unknown parameter '" + id + "'";

            // Words are tried first; any parameter, including one that has words, also takes a
            // plain number.
            int step = stepFromWord (index, value);
            if (step < 0)
            {
                // Only one to three decimal digits pass, so "7" gives step 7 while "-1", "1.5" and
                // "1000" are rejected; a step can therefore never be negative.
                if (value.isEmpty() || ! value.containsOnly ("0123456789") || value.length() > 3)
                    return "'" + value + "' is no value of " + id;
                step = value.getIntValue();
            }
            // Only the upper bound needs checking here, because the digits-only rule already
            // excludes negative steps.
            if (step > parameterTable[index].max)
                return id + "=" + value + " is above its largest step "
                       + juce::String (parameterTable[index].max);

            steps[(size_t) index] = step;
        }
        return {};
    }
}

std::array<int, numParameters> defaultSteps()
{
    std::array<int, numParameters> steps {};
    for (int i = 0; i < numParameters; ++i)
        steps[(size_t) i] = parameterTable[i].defaultStep;
    return steps;
}

int stepFromWord (int index, const juce::String& word)
{
    // An index outside the table names no word and gives -1.
    if (index < 0 || index >= numParameters)
        return -1;

    // An empty word never matches. The first matching word of the parameter's entry decides the
    // step.
    for (const auto& p : parameterWords())
        if (word.isNotEmpty() && juce::String (p.id) == parameterTable[index].id)
            for (const auto& w : p.words)
                if (word == w.word)
                    return w.step;

    return -1;
}

SoundSourceFile parseSoundSource (const juce::String& text)
{
    SoundSourceFile result;
    std::map<juce::String, Settings> styles;
    juce::StringArray names;

    juce::StringArray lines;
    lines.addLines (text);

    // Line numbers in error messages start at 1.
    for (int i = 0; i < lines.size(); ++i)
    {
        const int lineNumber = i + 1;
        // Clears the programs, so a failed result never carries a partial bank; error holds only
        // the first problem found.
        auto fail = [&] (const juce::String& why)
        {
            result.programs.clear();
            result.error = "line " + juce::String (lineNumber) + ": " + why;
            return result;
        };

        // A '#' anywhere starts a comment, so neither names nor values can contain '#'.
        const auto line = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (line.isEmpty())
            continue;

        // The first colon splits the head from the settings, so a name cannot contain ':'.
        const int colon = line.indexOfChar (':');
        if (colon < 0)
            return fail ("expected 'Name: settings' or '@style: settings'");

        const auto head = line.substring (0, colon).trim();
        Settings steps = nothingSet();
        // The settings are checked before the head, so a line with both a bad item and a bad name
        // reports the item. A style cannot use itself, because it is stored only after its own
        // settings have been applied.
        const auto problem = applySettings (line.substring (colon + 1), styles, steps);
        if (problem.isNotEmpty())
            return fail (problem);

        if (head.startsWithChar ('@'))
        {
            if (! isStyleName (head))
                return fail ("'" + head + "' is no style name (letters, digits, '_' and '-')");
            if (styles.count (head.substring (1)) != 0)
                return fail ("style '" + head + "' is defined twice");
            // The stored array keeps -1 in unset slots, so using the style later sets only what
            // this line set.
            styles[head.substring (1)] = steps;
            continue;
        }

        if (head.isEmpty())
            return fail ("a program needs a name");
        if (! isPrintableAscii (head))
            return fail ("the name '" + head + "' has characters outside printable ASCII");
        if (head.length() > maxNameLength)
            return fail ("the name '" + head + "' is longer than " + juce::String (maxNameLength) + " characters");
        // The comparison is case-sensitive, so "Bass" and "bass" can both exist.
        if (names.contains (head))
            return fail ("the name '" + head + "' is used twice");

        // The program starts from the defaults and takes every explicitly set step on top of them.
        auto programSteps = defaultSteps();
        for (size_t p = 0; p < steps.size(); ++p)
            if (steps[p] >= 0)
                programSteps[p] = steps[p];

        names.add (head);
        // The source line number is kept with the program, for use in later messages.
        result.programs.push_back ({ head, programSteps, lineNumber });
    }
    return result;
}
