/*
 * Turns the host's command-line words into a HostOptions and at most one error message. Options
 * are read left to right and the first error stops the scan; the checks that need the whole line
 * (a plug-in path, --midi-loop only with --midi) come after it. Paths are resolved against the
 * given folder, and every number goes through one range check. An option given twice keeps its
 * last value.
 */
#include "HostOptions.h"

#include <NumberText.h>

const char* const hostUsage =
    "usage: zanthor-host --plugin PATH [--zoom 0..4] [--screenshot FILE.png --after MS] [--cpu-report SECONDS]\n"
    "                    [--midi FILE.mid [--midi-loop]] [--print-parameters] [--no-editor]";

namespace
{
    bool takesValue (const juce::String& arg)
    {
        // The word after any of these is always taken as its value, even when it looks like an
        // option, so '--plugin --no-editor' names a file '--no-editor'.
        return arg == "--plugin" || arg == "--zoom" || arg == "--screenshot" || arg == "--after"
            || arg == "--cpu-report" || arg == "--midi";
    }

    // The options that take no value, each setting its flag.
    bool* flagOf (HostOptions& o, const juce::String& arg)
    {
        return arg == "--midi-loop"        ? &o.midiLoop
             : arg == "--print-parameters" ? &o.printParameters
             : arg == "--no-editor"        ? &o.noEditor
                                           : nullptr;
    }

    // The one value check of every numeric option: a whole or real number within its range.
    juce::String checkRange (const juce::String& arg, const juce::String& value, double low, double high,
                             bool whole, double& result)
    {
        const auto number = whole ? std::optional<double> (parseWholeNumber (value))
                                  : parseRealNumber (value);

        if (! number.has_value())
            return arg + ": '" + value + "' is not a " + (whole ? "whole number" : "number");

        // Written as a negated range test so that a NaN, which fails every comparison, is rejected
        // too.
        if (! (*number >= low && *number <= high))
            return arg + ": " + value + " is outside " + juce::String (low) + ".." + juce::String (high);

        result = *number;
        return {};
    }
}

ParsedHostOptions parseHostOptions (const juce::StringArray& args, const juce::File& workingFolder)
{
    ParsedHostOptions parsed;
    auto& o = parsed.options;
    auto& error = parsed.error;

    for (int i = 0; i < args.size() && error.isEmpty(); ++i)
    {
        const auto& arg = args[i];

        // Flags are looked up first; any other word must be a known option that takes a value.
        if (auto* flag = flagOf (o, arg))
        {
            *flag = true;
            continue;
        }

        if (! takesValue (arg))
        {
            error = "unknown option '" + arg + "'";
            break;
        }

        if (i + 1 >= args.size())
        {
            error = arg + " needs a value";
            break;
        }

        const auto value = args[++i];
        double number = 0.0;

        // In the numeric branches the check's message is stored in error inside the condition. A
        // failure skips the assignment and, because error is then non-empty, also ends the loop:
        // '--zoom 5' fails the 0..4 range and leaves zoom at -1.
        if (arg == "--plugin")
            o.plugin = workingFolder.getChildFile (value);
        else if (arg == "--screenshot")
            o.screenshot = workingFolder.getChildFile (value);
        else if (arg == "--midi")
            o.midiFile = workingFolder.getChildFile (value);
        else if (arg == "--zoom" && (error = checkRange (arg, value, 0, 4, true, number)).isEmpty())
            o.zoom = (int) number;
        else if (arg == "--after" && (error = checkRange (arg, value, 0, 3600000, true, number)).isEmpty())
            o.afterMs = (int) number;
        else if (arg == "--cpu-report" && (error = checkRange (arg, value, 1, 3600, false, number)).isEmpty())
            o.cpuReportSeconds = number;
    }

    if (error.isEmpty() && o.plugin == juce::File())
        error = "--plugin is required";

    if (error.isEmpty() && o.midiLoop && o.midiFile == juce::File())
        error = "--midi-loop needs --midi";

    return parsed;
}
