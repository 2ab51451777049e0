/*
 * Drives a loaded VST3 plug-in the way a host does. start opens and loads the module, takes the
 * component's audio processor, sets up 32-bit realtime blocks at 48 kHz, activates every bus,
 * starts processing and passes the component's state to the controller. A host-side parameter
 * change goes both to the controller and into the input Changes; the next process call hands that
 * to the processor and then clears it, while the processor's reports come back through the output
 * Changes. hostValues holds what the host last believes each parameter to be, and rereadController
 * compares the controller against it to decide what to resend.
 */
#include "Vst3Session.h"

#include <desktop/HostObject.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <params/ParameterTable.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using namespace Steinberg;

// One block's parameter changes: the host's input or the plug-in's output.
class Vst3Session::Changes final : public HostObject<Vst::IParameterChanges>
{
public:
    Changes() : HostObject (Vst::IParameterChanges_iid) {}

    int32 PLUGIN_API getParameterCount() override              { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < (int32) queues.size() ? queues[(size_t) index].get() : nullptr;
    }

    // One queue per parameter id. A repeated id returns the existing queue, with index set to its
    // position. A new id leaves index equal to the old size, which is exactly the position of the
    // queue appended below.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (index = 0; index < (int32) queues.size(); ++index)
            if (queues[(size_t) index]->id == id)
                return queues[(size_t) index].get();

        queues.push_back (std::make_unique<Queue> (id));
        return queues.back().get();
    }

    void clear()    { queues.clear(); }

    // Only each queue's last point counts, so a parameter changed twice in one block reports its
    // final value; queues with no points are skipped.
    std::map<Vst::ParamID, double> lastValues() const
    {
        std::map<Vst::ParamID, double> values;

        for (auto& queue : queues)
            if (! queue->points.empty())
                values[queue->id] = queue->points.back().second;

        return values;
    }

private:
    struct Queue final : HostObject<Vst::IParamValueQueue>
    {
        explicit Queue (Vst::ParamID i) : HostObject (Vst::IParamValueQueue_iid), id (i) {}

        Vst::ParamID PLUGIN_API getParameterId() override    { return id; }
        int32 PLUGIN_API getPointCount() override             { return (int32) points.size(); }

        tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
        {
            if (index < 0 || index >= (int32) points.size())
                return kResultFalse;

            offset = points[(size_t) index].first;
            value = points[(size_t) index].second;
            return kResultOk;
        }

        tresult PLUGIN_API addPoint (int32 offset, Vst::ParamValue value, int32& index) override
        {
            // The new point's index is the vector size before insertion, and points keep the order
            // they were added in, with no sorting by offset.
            index = (int32) points.size();
            points.emplace_back (offset, value);
            return kResultOk;
        }

        const Vst::ParamID id;
        std::vector<std::pair<int32, double>> points;
    };

    std::vector<std::unique_ptr<Queue>> queues;
};

namespace
{
// A state as a host keeps it: bytes in memory, read from the start.
class MemoryStream final : public HostObject<IBStream>
{
public:
    explicit MemoryStream (std::vector<char> content = {}) : HostObject (IBStream_iid), bytes (std::move (content)) {}

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Reads at most what remains after position, and a negative request reads nothing.
        // Example: 10 bytes, position 8 and numBytes 4 give n = 2, with numBytesRead reporting the
        // shortfall.
        const auto n = (size_t) std::clamp<int64> (numBytes, 0, (int64) (bytes.size() - position));
        std::memcpy (buffer, bytes.data() + position, n);
        position += n;

        if (numBytesRead != nullptr)
            *numBytesRead = (int32) n;

        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto n = (size_t) std::max<int32> (numBytes, 0);
        // Writing past the end grows the buffer, while writing inside it overwrites without
        // shrinking. Example: 10 bytes, position 8, 4 written leave 12 bytes.
        bytes.resize (std::max (bytes.size(), position + n));
        std::memcpy (bytes.data() + position, buffer, n);
        position += n;

        if (numBytesWritten != nullptr)
            *numBytesWritten = (int32) n;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // Set counts from 0, Cur from position, and any other mode from the end. The sum is
        // clamped to [0, size], so seeking before the start lands on 0 and past the end on size.
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? (int64) position : (int64) bytes.size();
        position = (size_t) std::clamp<int64> (base + pos, 0, (int64) bytes.size());

        if (result != nullptr)
            *result = (int64) position;

        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = (int64) position;

        return kResultOk;
    }

    const std::vector<char>& content() const    { return bytes; }

private:
    std::vector<char> bytes;
    size_t position = 0;
};
}

Vst3Session::Vst3Session()
    : input (std::make_unique<Changes>()), output (std::make_unique<Changes>())
{
}

std::unique_ptr<Vst3Session> Vst3Session::open (const std::string& bundle, std::string& error)
{
    // Built first so that application and handler exist before the module is given pointers to
    // them; if start fails, destroying the session tears down whatever start reached.
    std::unique_ptr<Vst3Session> session (new Vst3Session());
    return session->start (bundle, error) ? std::move (session) : nullptr;
}

bool Vst3Session::start (const std::string& bundle, std::string& error)
{
    module = Vst3Module::open (bundle, error);

    if (module == nullptr || ! module->load (&application, &handler, error))
        return false;

    auto* component = module->component();
    processor = askFor<Vst::IAudioProcessor> (component, Vst::IAudioProcessor_iid);

    if (processor == nullptr)
    {
        error = "no audio processor";
        return false;
    }

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 48000.0 };
    processor->setupProcessing (setup);

    for (auto type : { Vst::kAudio, Vst::kEvent })
        for (auto direction : { Vst::kInput, Vst::kOutput })
            for (int32 i = 0; i < component->getBusCount (type, direction); ++i)
                component->activateBus (type, direction, i, true);

    component->setActive (true);
    // Remembered so that the destructor calls setProcessing(false) only after it succeeded here.
    processing = processor->setProcessing (true) == kResultOk;

    // A host starts from the controller's values as it lists the parameters, then hands the
    // controller the component's state (Ardour does, in this order).
    for (int i = 0; i < numParameters; ++i)
        hostValues[parameterId (i)] = controllerValue (parameterId (i));

    MemoryStream componentState;
    component->getState (&componentState);
    // A second stream over the component's bytes, positioned at 0, so the controller reads the
    // state from its start.
    MemoryStream forController (componentState.content());
    module->controller()->setComponentState (&forController);
    handler.takeRestarts();   // the host re-reads the values later, when the plug-in asks again

    return true;
}

Vst3Session::~Vst3Session()
{
    // processor is non-null only when start got past its check, and from there start always
    // reached setActive(true), so deactivating here matches it.
    if (processor != nullptr)
    {
        if (processing)
            processor->setProcessing (false);

        module->component()->setActive (false);
    }

    // Released before module, so no interface from the library outlives its unloading.
    processor.reset();
    module.reset();
}

Vst::ParamID Vst3Session::parameterId (int index)
{
    // Zero-initialised, so an index the controller rejects yields id 0 rather than leftover data.
    Vst::ParameterInfo info {};
    module->controller()->getParameterInfo (index, info);
    return info.id;
}

Vst::ParamID Vst3Session::programParameter()
{
    auto* controller = module->controller();
    Vst::ParameterInfo info {};

    for (int32 i = 0; i < controller->getParameterCount(); ++i)
        if (controller->getParameterInfo (i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            return info.id;

    return Vst::kNoParamId;
}

Vst::ProgramListID Vst3Session::programList()
{
    auto units = askFor<Vst::IUnitInfo> (module->controller(), Vst::IUnitInfo_iid);
    Vst::ProgramListInfo info {};

    // Only program list 0 is looked at; a controller without IUnitInfo, or without any list, gives
    // kNoProgramListId.
    if (units == nullptr || units->getProgramListInfo (0, info) != kResultOk)
        return Vst::kNoProgramListId;

    return info.id;
}

double Vst3Session::controllerValue (Vst::ParamID id)
{
    return module->controller()->getParamNormalized (id);
}

void Vst3Session::chooseProgram (int program)
{
    const auto id = programParameter();
    Vst::ParameterInfo info {};

    for (int32 i = 0; module->controller()->getParameterInfo (i, info) == kResultOk; ++i)
        if (info.id == id)
            break;

    // The program is normalised by the parameter's stepCount. Example: 8 steps and program 2 give
    // 0.25. max(1, ...) keeps a stepCount of 0 from dividing by zero.
    module->controller()->setParamNormalized (id, (double) program / std::max (1, info.stepCount));
}

void Vst3Session::setParameter (Vst::ParamID id, double value)
{
    module->controller()->setParamNormalized (id, value);
    int32 index = 0, point = 0;
    // The change lands at sample offset 0 of the next block, merging into any queue already
    // holding that id, and hostValues records it so a reread does not send it again.
    input->addParameterData (id, index)->addPoint (0, value, point);
    hostValues[id] = value;
}

void Vst3Session::rereadController()
{
    // Only the first numParameters indexes are compared, by exact equality, and a parameter the
    // host never heard of is always sent.
    for (int i = 0; i < numParameters; ++i)
    {
        const auto id = parameterId (i);
        const auto value = controllerValue (id);

        if (auto known = hostValues.find (id); known == hostValues.end() || known->second != value)
            setParameter (id, value);
    }
}

int Vst3Session::answerValueRestarts (int waitMs)
{
    std::vector<int32> restarts;

    // Polls every 10 ms until any restart arrives or waitMs has passed. Example: waitMs 25 takes
    // at 0, 10 and 20 ms, and waitMs 0 takes once.
    for (int waited = 0; restarts.empty() && waited <= waitMs; waited += 10)
    {
        restarts = handler.takeRestarts();

        if (restarts.empty())
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    int answered = 0;

    // Each restart that carries kParamValuesChanged triggers its own reread, even several in one
    // batch, while restarts with other flags are dropped uncounted.
    for (auto flags : restarts)
    {
        if ((flags & Vst::kParamValuesChanged) != 0)
        {
            rereadController();
            ++answered;
        }
    }

    return answered;
}

std::vector<char> Vst3Session::state()
{
    MemoryStream stream;
    module->component()->getState (&stream);
    return stream.content();
}

void Vst3Session::restore (const std::vector<char>& state)
{
    // Two streams over the same bytes, because each reader advances its own position.
    MemoryStream forComponent (state), forController (state);
    module->component()->setState (&forComponent);
    module->controller()->setComponentState (&forController);
    handler.takeRestarts();   // the host re-reads the values later, when the plug-in asks again
}

std::map<Vst::ParamID, double> Vst3Session::process()
{
    // The input channels stay zero-filled, so the processor is fed silence; the output audio is
    // discarded after the block.
    std::vector<float> left (blockSize), right (blockSize), silentLeft (blockSize), silentRight (blockSize);
    float* outChannels[] = { left.data(), right.data() };
    float* inChannels[] = { silentLeft.data(), silentRight.data() };

    Vst::AudioBusBuffers in {}, out {};
    in.numChannels = 2;
    in.channelBuffers32 = inChannels;
    out.numChannels = 2;
    out.channelBuffers32 = outChannels;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = blockSize;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = input.get();
    data.outputParameterChanges = output.get();

    // output is cleared before the call so that it holds only this block's reports; input is
    // cleared after it, so queued changes reach exactly one block.
    output->clear();
    processor->process (data);
    input->clear();

    auto reported = output->lastValues();

    // Reported values count as known to the host, so a later reread does not send them back.
    for (auto [id, value] : reported)
        hostValues[id] = value;

    return reported;
}

HostComponentHandler::Told Vst3Session::told()
{
    return handler.told();
}
