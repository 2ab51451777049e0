// zanthor-render: renders MIDI through the plug-in processor, or through a built plug-in, into a
// WAV file.
// Run it with --help for the options.

#include "DemoPhrase.h"
#include "EngineRenderTarget.h"
#include "MidiSchedule.h"
#include "PluginRenderTarget.h"
#include "ProcessorRenderTarget.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "WavFileOutput.h"

#include <core/BankFile.h>
#include <params/ParameterTable.h>

#include <cmath>
#include <cstdio>

namespace
{

// The planned length is capped here. At 44100 Hz, 3600 s is 158,760,000 samples, and a longer plan
// is refused before any output is opened.
constexpr double longestRenderSeconds = 3600.0;

// Prints the message with the tool's prefix and passes the code through. Main uses 2 for a bad
// command line and 1 for every other failure.
int fail (const juce::String& message, int code)
{
    std::fprintf (stderr, "zanthor-render: %s\n", message.toRawUTF8());
    return code;
}

// The program that --bank/--program or --program-file name; an error text when it cannot be read.
juce::String readRequestedProgram (const RenderOptions& options, ProgramRecord& program)
{
    // checkCombinations makes --program-file and --bank exclusive and pairs --bank with --program.
    // So without a program file, both bankFile and program are set here.
    if (options.programFile)
        return loadProgramFile (*options.programFile, program)
                   ? juce::String()
                   : options.programFile->getFullPathName() + " is not a program file (6696 bytes with a known magic)";

    std::vector<ProgramRecord> bank ((size_t) bankProgramCount);
    if (! loadBankFile (*options.bankFile, bank.data()))
        return options.bankFile->getFullPathName() + " is not a bank file (857088 bytes with a known magic)";
    program = bank[(size_t) *options.program];
    return {};
}

// For example, a peak of 0.5 gives 20·log10(0.5) ≈ -6.0 dBFS, shown with one decimal. A zero peak
// gives "-inf" rather than taking the log of zero.
juce::String levelText (float peak)
{
    return peak > 0.0f ? juce::String (20.0 * std::log10 ((double) peak), 1) + " dBFS" : juce::String ("-inf dBFS");
}

} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = parseRenderOptions (args, juce::File::getCurrentWorkingDirectory());
    if (! parsed.ok())
        return fail (parsed.error + "\nrun 'zanthor-render --help' for the options", 2);
    const auto& options = parsed.options;
    if (options.showHelp)
    {
        std::printf ("%s", renderUsage().toRawUTF8());
        return 0;
    }

    juce::MidiFile midiFile;
    if (options.midiFile)
    {
        const auto error = readMidiFile (*options.midiFile, midiFile);
        if (error.isNotEmpty())
            return fail (error, 1);
    }
    else
    {
        midiFile = makeDemoPhrase();
    }

    RenderPlan plan;
    // Length comes from sample positions. For example, a last event at sample 88199 with a 2 s
    // tail at 44100 Hz gives 88200 + 88200 = 176400 samples.
    plan.events = scheduleMidiFile (midiFile, options.sampleRate);
    plan.totalSamples = renderLength (plan.events, options.sampleRate, options.tailSeconds);
    plan.fixedTempoBpm = options.tempoBpm;
    if ((double) plan.totalSamples > longestRenderSeconds * options.sampleRate)
        return fail ("the MIDI file lasts longer than " + juce::String ((int) longestRenderSeconds / 60) + " minutes", 1);

    plan.blockSize = options.blockSize;

    // The program is read before the output is opened, so a bad bank or program file fails early.
    std::unique_ptr<ProgramRecord> program;
    if (options.bankFile || options.programFile)
    {
        program = std::make_unique<ProgramRecord>();
        if (const auto error = readRequestedProgram (options, *program); error.isNotEmpty())
            return fail (error, 1);
    }

    WavFileOutput output (options.output, options.sampleRate);
    if (output.error().isNotEmpty())
        return fail (output.error(), 1);

    // The sound: a program through the processor's own program application, or the defaults
    // with the demo's patch (without a MIDI file); then the command line's parameters.
    std::unique_ptr<RenderTarget> target;
    // Each parameter starts at its default step. Later writes override it in this order: program,
    // then demo patch, then command line.
    std::vector<int> steps;
    for (const auto& row : parameterTable)
        steps.push_back (row.defaultStep);

    if (options.plugin)
    {
        juce::String error;
        target = PluginRenderTarget::load (*options.plugin, options.sampleRate, plan.blockSize, error);
        if (target == nullptr)
            return fail (error, 1);
    }
    else
    {
        auto processorTarget = std::make_unique<ProcessorRenderTarget> (options.sampleRate, plan.blockSize);

        // The program's resulting steps are read back because the plan pushes every parameter
        // before rendering. Without this, that push would reset the program to defaults.
        if (program != nullptr)
        {
            processorTarget->applyProgram (*program);
            for (const auto& [index, step] : processorTarget->currentSteps())
                steps[(size_t) index] = step;
        }

        target = std::move (processorTarget);
    }

    // The demo patch applies only to the built-in phrase with no program. --param entries come
    // last, and a later duplicate wins over an earlier one.
    if (! options.midiFile && program == nullptr)
        for (const auto& [index, step] : demoPatch())
            steps[(size_t) index] = step;
    for (const auto& [index, step] : options.parameters)
        steps[(size_t) index] = step;
    for (int i = 0; i < numParameters; ++i)
        plan.parameters.emplace_back (i, steps[(size_t) i]);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // The sink returns false on a write failure, which stops the render. output.error() then holds
    // the reason.
    const auto stats = renderPlan (*target, plan, [&] (const juce::AudioBuffer<float>& block) { return output.write (block); });
    const double wallSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

    if (! stats.finished)
        return fail (output.error(), 1);
    if (const auto error = output.finish(); error.isNotEmpty())
        return fail (error, 1);

    // For example, 10 s rendered in 0.5 s prints 20.0x. The 1e-6 floor avoids dividing by zero.
    const double seconds = (double) stats.samplesRendered / options.sampleRate;
    std::printf ("zanthor-render: %.2f s rendered to %s, peak %s, %.1fx realtime\n", seconds,
                 options.output.getFullPathName().toRawUTF8(), levelText (stats.peak).toRawUTF8(),
                 seconds / std::max (wallSeconds, 1.0e-6));
    return 0;
}
