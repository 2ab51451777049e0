#pragma once

#include <pluginterfaces/base/funknown.h>

// The base of every object the test host hands to a VST3 plug-in. The host owns these objects
// and keeps them until the plug-in is unloaded, so the references the plug-in counts do not
// decide their life. Answers for its one interface (given by its id, as the interfaces' static
// ids are defined only inside the SDK's sources) and for FUnknown.
//
// The interfaces have no virtual destructor, by design: neither side ever deletes the other's
// objects through them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <typename Interface>
class HostObject : public Interface
{
public:
    explicit HostObject (const Steinberg::TUID& id) : interfaceId (id) {}
    virtual ~HostObject() = default;

    Steinberg::uint32 PLUGIN_API addRef() override     { return 1; }
    Steinberg::uint32 PLUGIN_API release() override    { return 1; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;

        if (iidEqual (queried, Steinberg::FUnknown_iid) || iidEqual (queried, interfaceId))
        {
            *obj = static_cast<Interface*> (this);
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

private:
    const Steinberg::TUID& interfaceId;
};
#pragma GCC diagnostic pop
