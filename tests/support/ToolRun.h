#pragma once

#include <juce_core/juce_core.h>

// A command line tool run to its end, with everything it printed.
struct ToolRun
{
    int exitCode = -1;
    juce::String output;

    // Ended by a signal (a crash, an abort) rather than by exiting.
    bool crashed() const    { return exitCode > 128; }
};

// The framework reports a child killed by a signal as exit code 0, which would pass a tool that
// crashed after writing its output. Under a shell the status of such an end is 128 + the
// signal's number, and the shell itself exits normally.
inline ToolRun runTool (const juce::StringArray& commandLine, int timeoutMilliseconds = 60000)
{
    juce::StringArray command { "/bin/sh", "-c", "\"$@\"", "zk-tool" };
    command.addArray (commandLine);

    juce::ChildProcess process;
    ToolRun run;

    if (! process.start (command))
    {
        run.output = "could not start " + commandLine[0];
        return run;
    }

    run.output = process.readAllProcessOutput();

    if (process.waitForProcessToFinish (timeoutMilliseconds))
        run.exitCode = (int) process.getExitCode();
    else
        process.kill();

    return run;
}
