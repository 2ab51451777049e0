/*
 * Turns the argument list into RenderOptions by matching each argument against one table of option
 * specs. Each spec carries its name, how often it may appear, whether it takes a value, its help
 * text and a function that stores the value. parseRenderOptions walks the arguments, rejects
 * unknown or repeated options and hands each value to its spec. It then checks required options
 * and option combinations, and the first problem ends parsing with its message. renderUsage builds
 * the usage line, option list and parameter ids from the same table.
 */
#include "RenderOptions.h"

#include "NumberText.h"

#include <params/ParameterTable.h>

#include <algorithm>
#include <functional>

namespace
{

// The limits themselves are accepted, since the range checks reject only values below the low
// limit or above the high one.
constexpr double minRate = 16000.0, maxRate = 384000.0;
constexpr double minTempo = 10.0, maxTempo = 1000.0;
constexpr double maxTail = 60.0;

// once fails when given twice, and repeatable may appear any number of times. required must appear
// unless --help is given.
enum class Use { once, repeatable, required };

struct OptionSpec
{
    Use use;
    const char* name;
    const char* shortName;   // nullptr: none
    const char* valueName;   // nullptr: the option takes no value
    const char* help;
    // Applies the value; returns an error message, or an empty string when the value is good.
    std::function<juce::String (RenderOptions&, const juce::String& value, const juce::File& cwd)> apply;
};

// Stores into out only when the value parses strictly and lies within lo..hi inclusive. On an
// error, out keeps its earlier value.
juce::String realInRange (const char* option, const juce::String& value, double lo, double hi, double& out)
{
    const auto v = parseRealNumber (value);
    if (! v)
        return juce::String (option) + ": '" + value + "' is not a number";
    if (*v < lo || *v > hi)
        return juce::String (option) + ": " + value + " is outside " + juce::String (lo) + ".." + juce::String (hi);
    out = *v;
    return {};
}

// Same pattern for integers. For example, "--block 0" gives "--block: 0 is outside 1..65536".
juce::String wholeInRange (const char* option, const juce::String& value, int lo, int hi, int& out)
{
    const auto v = parseWholeNumber (value);
    if (! v)
        return juce::String (option) + ": '" + value + "' is not a whole number";
    if (*v < lo || *v > hi)
        return juce::String (option) + ": " + value + " is outside " + juce::String (lo) + ".." + juce::String (hi);
    out = (int) *v;
    return {};
}

// Options that only make sense together, or not together.
juce::String checkCombinations (const RenderOptions& o)
{
    // The two has_value results differ exactly when one of --bank and --program is given without
    // the other.
    if (o.bankFile.has_value() != o.program.has_value())
        return "--bank and --program go together";
    if (o.bankFile && o.programFile)
        return "--bank and --program-file exclude each other";
    // Main applies a program only to the processor target, so with --plugin these options would
    // have no effect.
    if (o.plugin && (o.bankFile || o.programFile))
        return "--bank and --program-file play through the processor, not with --plugin";
    return {};
}

juce::String applyParameter (RenderOptions& o, const juce::String& value)
{
    // eq <= 0 covers both a missing '=' (-1) and an empty id such as "=5". Only the first '='
    // splits, so any later '=' goes into the step text and fails there.
    const int eq = value.indexOfChar ('=');
    if (eq <= 0)
        return "--param: expected ID=STEP, got '" + value + "'";

    const auto id = value.substring (0, eq);
    const auto stepText = value.substring (eq + 1);
    const int index = paramIndexFromId (id);
    if (index < 0)
        return "--param: unknown parameter id '" + id + "'";

    const auto step = parseWholeNumber (stepText);
    const int max = parameterTable[index].max;
    if (! step)
        return "--param " + id + ": step '" + stepText + "' is not a whole number";
    if (*step < 0 || *step > max)
        return "--param " + id + ": step " + stepText + " is outside 0.." + juce::String (max);

    // Entries are appended rather than replaced, and main applies them in order, so the last step
    // given for an index wins.
    o.parameters.emplace_back (index, *step);
    return {};
}

const std::vector<OptionSpec>& optionTable()
{
    // Built once, as a function-local static. The entries keep their addresses, which the parser
    // uses to identify options and detect repeats, and the table order is the help order.
    static const std::vector<OptionSpec> table {
        { Use::once, "--midi", nullptr, "FILE.mid", "MIDI file to render (default: the built-in demo phrase)",
          [] (RenderOptions& o, const juce::String& v, const juce::File& cwd) {
              // Relative paths resolve against the directory passed to parseRenderOptions.
              o.midiFile = cwd.getChildFile (v);
              return juce::String();
          } },
        { Use::once, "--rate", nullptr, "HZ", "sample rate, 16000..384000 (default 44100)",
          [] (RenderOptions& o, const juce::String& v, const juce::File&) {
              return realInRange ("--rate", v, minRate, maxRate, o.sampleRate);
          } },
        { Use::repeatable, "--param", nullptr, "ID=STEP", "set a parameter to a step (repeatable; others keep their defaults)",
          [] (RenderOptions& o, const juce::String& v, const juce::File&) { return applyParameter (o, v); } },
        { Use::once, "--tempo", nullptr, "BPM", "host tempo for the LFO sync (default: the MIDI file's tempo, else 120)",
          [] (RenderOptions& o, const juce::String& v, const juce::File&) {
              // tempoBpm stays unset unless the value is valid, because an unset tempo means
              // following the MIDI file.
              double bpm = 0.0;
              auto error = realInRange ("--tempo", v, minTempo, maxTempo, bpm);
              if (error.isEmpty())
                  o.tempoBpm = bpm;
              return error;
          } },
        { Use::once, "--tail", nullptr, "SECONDS", "time rendered after the last MIDI event, 0..60 (default 2)",
          [] (RenderOptions& o, const juce::String& v, const juce::File&) {
              return realInRange ("--tail", v, 0.0, maxTail, o.tailSeconds);
          } },
        { Use::required, "--out", nullptr, "FILE.wav", "output file: 2 channels, 32-bit float WAV",
          [] (RenderOptions& o, const juce::String& v, const juce::File& cwd) {
              o.output = cwd.getChildFile (v);
              return juce::String();
          } },
        { Use::once, "--plugin", nullptr, "PATH", "render through a built plug-in (.vst3 bundle or VST2-compatible .so)",
          [] (RenderOptions& o, const juce::String& v, const juce::File& cwd) {
              o.plugin = cwd.getChildFile (v);
              return juce::String();
          } },
        { Use::once, "--block", nullptr, "N", "samples per block, 1..65536 (default 512)",
          [] (RenderOptions& o, const juce::String& v, const juce::File&) {
              return wholeInRange ("--block", v, 1, 65536, o.blockSize);
          } },
        { Use::once, "--bank", nullptr, "FILE.ZanthorBank", "with --program: play that program of a bank file",
          [] (RenderOptions& o, const juce::String& v, const juce::File& cwd) {
              o.bankFile = cwd.getChildFile (v);
              return juce::String();
          } },
        { Use::once, "--program", nullptr, "N", "program 0..127 of the --bank file",
          [] (RenderOptions& o, const juce::String& v, const juce::File&) {
              // program stays unset on a bad value, which keeps checkCombinations' pairing test
              // meaningful.
              int n = 0;
              auto error = wholeInRange ("--program", v, 0, 127, n);
              if (error.isEmpty())
                  o.program = n;
              return error;
          } },
        { Use::once, "--program-file", nullptr, "FILE.ZanthorProgram", "play the program in this program file",
          [] (RenderOptions& o, const juce::String& v, const juce::File& cwd) {
              o.programFile = cwd.getChildFile (v);
              return juce::String();
          } },
        { Use::once, "--help", "-h", nullptr, "show this text",
          [] (RenderOptions& o, const juce::String&, const juce::File&) {
              o.showHelp = true;
              return juce::String();
          } },
    };
    return table;
}

} // namespace

ParsedOptions parseRenderOptions (const juce::StringArray& args, const juce::File& workingDirectory)
{
    ParsedOptions parsed;
    std::vector<const OptionSpec*> given;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const OptionSpec* spec = nullptr;
        // The last match is kept, but the names and short names in the table are all distinct, so
        // at most one matches.
        for (const auto& candidate : optionTable())
            if (arg == candidate.name || (candidate.shortName != nullptr && arg == candidate.shortName))
                spec = &candidate;

        if (spec == nullptr)
        {
            parsed.error = arg.startsWith ("-") ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
            return parsed;
        }

        // A repeat is found by comparing spec addresses with the options already applied.
        if (spec->use != Use::repeatable && std::find (given.begin(), given.end(), spec) != given.end())
        {
            parsed.error = juce::String (spec->name) + " is given more than once";
            return parsed;
        }

        juce::String value;
        if (spec->valueName != nullptr)
        {
            // A missing, empty or "--"-prefixed next argument counts as no value. So "--out
            // --rate" reports that --out needs a value, while a single-dash value such as "-5" is
            // still taken.
            if (i + 1 >= args.size() || args[i + 1].isEmpty() || args[i + 1].startsWith ("--"))
            {
                parsed.error = juce::String (spec->name) + " needs a value (" + spec->valueName + ")";
                return parsed;
            }
            value = args[++i];
        }

        // The option is recorded as given only after its apply function succeeds.
        parsed.error = spec->apply (parsed.options, value, workingDirectory);
        if (! parsed.ok())
            return parsed;
        given.push_back (spec);
    }

    // With --help, the required and combination checks are skipped, so "--help" alone parses
    // without error.
    if (! parsed.options.showHelp)
        for (const auto& spec : optionTable())
            if (spec.use == Use::required && std::find (given.begin(), given.end(), &spec) == given.end())
            {
                parsed.error = juce::String (spec.name) + " " + spec.valueName + " is required";
                return parsed;
            }

    if (! parsed.options.showHelp)
        parsed.error = checkCombinations (parsed.options);
    return parsed;
}

juce::String renderUsage()
{
    juce::String text ("usage: zanthor-render");
    for (const auto& spec : optionTable())
    {
        // Options without a value stay off the usage line but are still listed in the options
        // section below.
        if (spec.valueName == nullptr)
            continue;   // flags such as --help
        const auto item = juce::String (spec.name) + " " + spec.valueName;
        // Required options appear bare and the others in brackets, with "..." after a repeatable
        // one. For example: " --out FILE.wav" and " [--param ID=STEP]...".
        text << " " << (spec.use == Use::required ? item : "[" + item + "]") << (spec.use == Use::repeatable ? "..." : "");
    }
    text << "\n\n";

    const auto optionText = [] (const OptionSpec& spec)
    {
        return (spec.shortName != nullptr ? juce::String (spec.shortName) + ", " : juce::String())
               + spec.name + (spec.valueName != nullptr ? " " + juce::String (spec.valueName) : "");
    };

    // The help texts start in one column, two blanks right of the longest option.
    int width = 0;
    // For example, the longest entry, "--program-file FILE.ZanthorProgram", is 34 characters,
    // giving a width of 36.
    for (const auto& spec : optionTable())
        width = juce::jmax (width, optionText (spec).length() + 2);

    for (const auto& spec : optionTable())
        text << "  " << optionText (spec).paddedRight (' ', width) << spec.help << "\n";
    text << "\nParameter ids:";
    // A new indented line starts whenever i is a multiple of 8, giving eight ids per line.
    for (int i = 0; i < numParameters; ++i)
        text << (i % 8 == 0 ? "\n  " : " ") << parameterTable[i].id << "(0.." << parameterTable[i].max << ")";
    return text << "\n";
}
