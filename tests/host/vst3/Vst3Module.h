#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <memory>
#include <string>

// A .vst3 bundle loaded by a host that has nothing but the VST3 interfaces: its module, and the
// component and controller of its audio class, made, initialised and connected as hosts do it.
struct Vst3Releaser
{
    void operator() (Steinberg::FUnknown* object) const    { object->release(); }
};

template <typename Interface>
using Vst3Owned = std::unique_ptr<Interface, Vst3Releaser>;

template <typename Interface>
Vst3Owned<Interface> askFor (Steinberg::FUnknown* object, const Steinberg::TUID iid)
{
    void* answer = nullptr;

    if (object == nullptr || object->queryInterface (iid, &answer) != Steinberg::kResultOk)
        return nullptr;

    return Vst3Owned<Interface> (static_cast<Interface*> (answer));
}

class Vst3Module
{
public:
    // nullptr and error when the bundle holds no loadable module.
    static std::unique_ptr<Vst3Module> open (const std::string& bundle, std::string& error);
    ~Vst3Module();

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    // The component and the controller, initialised with context. A handler, when given, goes to
    // the controller before the two are connected, the order in which hosts hand it over.
    bool load (Steinberg::FUnknown* context, Steinberg::Vst::IComponentHandler* handler, std::string& error);

    Steinberg::Vst::IComponent* component() const         { return theComponent.get(); }
    Steinberg::Vst::IEditController* controller() const   { return theController.get(); }

private:
    explicit Vst3Module (void* library) : handle (library) {}
    void unload();

    void* handle;
    bool entered = false;
    Vst3Owned<Steinberg::IPluginFactory> factory;
    Vst3Owned<Steinberg::Vst::IComponent> theComponent;
    Vst3Owned<Steinberg::Vst::IEditController> theController;
    Vst3Owned<Steinberg::Vst::IConnectionPoint> componentPoint, controllerPoint;
};
