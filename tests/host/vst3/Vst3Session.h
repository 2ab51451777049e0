#pragma once

#include "HostComponentHandler.h"
#include "Vst3Module.h"
#include <desktop/HostApplication.h>

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <map>
#include <vector>

// The VST3 build in a headless session, driven on the test's thread the way a DAW drives it:
// the component processes blocks of 512 samples at 48 kHz, the controller gets the host's program
// and parameter changes, and what the plug-in tells the host (output parameter values, edits,
// program-list changes) is recorded.
class Vst3Session
{
public:
    static constexpr int blockSize = 512;

    // nullptr and error when the bundle cannot be loaded.
    static std::unique_ptr<Vst3Session> open (const std::string& bundle, std::string& error);
    ~Vst3Session();

    // The id of parameter index (the plug-in's own come first), and of the program-change parameter.
    Steinberg::Vst::ParamID parameterId (int index);
    Steinberg::Vst::ParamID programParameter();
    Steinberg::Vst::ProgramListID programList();
    double controllerValue (Steinberg::Vst::ParamID id);

    // As a host's program list or preset menu does it: the controller's program-change parameter.
    void chooseProgram (int program);
    // As host automation does it: the controller's value, and the change in the next block.
    void setParameter (Steinberg::Vst::ParamID id, double value);

    std::vector<char> state();
    // As a host restores a project: the component's state, then the controller's.
    void restore (const std::vector<char>& state);

    // One block. Returns the values that the plug-in reported in it, the last one per parameter.
    std::map<Steinberg::Vst::ParamID, double> process();

    // As Ardour reads the plug-in's values again: every parameter of the plug-in's own is read
    // from the controller, and one that differs from what the host last heard of it is sent to
    // the processor in the next block.
    void rereadController();
    // The same, as the answer to each of the plug-in's requests to re-read its values. Waits up
    // to `waitMs` for a request (they come from the plug-in's message thread); returns how many
    // were answered.
    int answerValueRestarts (int waitMs);

    // What the plug-in told the host's handler.
    HostComponentHandler::Told told();

private:
    class Changes;

    Vst3Session();
    bool start (const std::string& bundle, std::string& error);

    HostApplication application;
    HostComponentHandler handler;
    std::unique_ptr<Changes> input, output;
    std::unique_ptr<Vst3Module> module;
    Vst3Owned<Steinberg::Vst::IAudioProcessor> processor;
    bool processing = false;
    std::map<Steinberg::Vst::ParamID, double> hostValues;
};
