/*
 * Records what a plug-in tells its host: parameter edits, restart flags and program list changes.
 * Each is appended under one mutex, so the plug-in may call from any thread. Test code reads a
 * copy with told, or with takeRestarts takes only the restart flags not yet handed out. Reference
 * counts do nothing, so the object lives as long as its owner keeps it.
 */
#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <mutex>
#include <utility>
#include <vector>

// The host's component handler, with the unit handler through which a plug-in reports program
// changes of its own. Records what the plug-in tells it, from whichever thread. The host owns it
// and keeps it until the plug-in is unloaded.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class HostComponentHandler final : public Steinberg::Vst::IComponentHandler,
                                   public Steinberg::Vst::IUnitHandler
{
public:
    // Each vector keeps calls in the order they arrived, and nothing is ever removed from it.
    struct Told
    {
        std::vector<std::pair<Steinberg::Vst::ParamID, double>> edits;
        std::vector<std::pair<Steinberg::Vst::ProgramListID, Steinberg::int32>> programListChanges;
        std::vector<Steinberg::int32> restarts;
    };

    // Constant counts: neither call can end the object's life.
    Steinberg::uint32 PLUGIN_API addRef() override     { return 1; }
    Steinberg::uint32 PLUGIN_API release() override    { return 1; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;

        // One object serves two interfaces, so each cast yields its own base pointer. FUnknown
        // gets the IComponentHandler one.
        if (iidEqual (queried, Steinberg::FUnknown_iid) || iidEqual (queried, Steinberg::Vst::IComponentHandler_iid))
            *obj = static_cast<Steinberg::Vst::IComponentHandler*> (this);
        else if (iidEqual (queried, Steinberg::Vst::IUnitHandler_iid))
            *obj = static_cast<Steinberg::Vst::IUnitHandler*> (this);
        else
            *obj = nullptr;

        return *obj != nullptr ? Steinberg::kResultOk : Steinberg::kNoInterface;
    }

    // Only performEdit is recorded; edit gestures leave no trace.
    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override    { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override      { return Steinberg::kResultOk; }

    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override
    {
        const std::lock_guard<std::mutex> hold (lock);
        record.restarts.push_back (flags);
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override
    {
        const std::lock_guard<std::mutex> hold (lock);
        record.edits.emplace_back (id, value);
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API notifyUnitSelection (Steinberg::Vst::UnitID) override    { return Steinberg::kResultOk; }

    Steinberg::tresult PLUGIN_API notifyProgramListChange (Steinberg::Vst::ProgramListID list, Steinberg::int32 program) override
    {
        const std::lock_guard<std::mutex> hold (lock);
        record.programListChanges.emplace_back (list, program);
        return Steinberg::kResultOk;
    }

    // A copy taken under the lock, so the caller can read it while the plug-in keeps calling.
    Told told()
    {
        const std::lock_guard<std::mutex> hold (lock);
        return record;
    }

    // The restart requests not yet taken, oldest first.
    std::vector<Steinberg::int32> takeRestarts()
    {
        const std::lock_guard<std::mutex> hold (lock);
        // restartsTaken never exceeds the size because restarts only grows. With three recorded
        // and one taken before, this returns the last two and sets the count to 3.
        auto taken = std::vector<Steinberg::int32> (record.restarts.begin() + (std::ptrdiff_t) restartsTaken, record.restarts.end());
        restartsTaken = record.restarts.size();
        return taken;
    }

private:
    std::mutex lock;
    Told record;
    // Moves only through takeRestarts; told still shows every restart.
    size_t restartsTaken = 0;
};
#pragma GCC diagnostic pop
