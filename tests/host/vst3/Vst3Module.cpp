/*
 * Loads a VST3 bundle's shared library, runs its ModuleEntry and takes its plug-in factory, then
 * makes the factory's first audio-effect component and that component's edit controller. open must
 * succeed before load is called. load initialises the component, then the controller, gives the
 * controller the optional handler and joins the two through their connection points. unload undoes
 * this in reverse, and the destructor runs it before ModuleExit and dlclose.
 */
#include "Vst3Module.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include <cstring>
#include <dlfcn.h>
#include <filesystem>

using namespace Steinberg;

namespace
{
// Asks the factory for class cid through interface iid; any result but kResultOk gives null,
// otherwise the returned reference is adopted and released when the owner goes.
template <typename Interface>
Vst3Owned<Interface> create (IPluginFactory& factory, const TUID cid, const TUID iid)
{
    void* object = nullptr;

    if (factory.createInstance (reinterpret_cast<FIDString> (cid), reinterpret_cast<FIDString> (iid), &object) != kResultOk)
        return nullptr;

    return Vst3Owned<Interface> (static_cast<Interface*> (object));
}
}

std::unique_ptr<Vst3Module> Vst3Module::open (const std::string& bundle, std::string& error)
{
    std::error_code failed;
    const auto path = std::filesystem::weakly_canonical (bundle, failed);
    // Example: /x/Synth.vst3 gives /x/Synth.vst3/Contents/x86_64-linux/Synth.so, since stem drops
    // the .vst3 extension.
    const auto library = path / "Contents" / "x86_64-linux" / path.stem().concat (".so");
    // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps the
    // plug-in's symbols out of the global namespace.
    auto* handle = dlopen (library.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        error = "Cannot load " + library.string() + ": " + dlerror();
        return nullptr;
    }

    std::unique_ptr<Vst3Module> module (new Vst3Module (handle));
    auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
    module->entered = entry != nullptr && entry (handle);
    auto get = reinterpret_cast<IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));

    if (module->entered && get != nullptr)
        module->factory = Vst3Owned<IPluginFactory> (get());

    if (module->factory == nullptr)
    {
        error = bundle + ": no VST3 module entry or factory";
        return nullptr;
    }

    return module;
}

Vst3Module::~Vst3Module()
{
    unload();

    if (entered)
        if (auto exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
            exit();

    dlclose (handle);
}

bool Vst3Module::load (FUnknown* context, Vst::IComponentHandler* handler, std::string& error)
{
    PClassInfo info;

    // Scans classes in factory order and stops at the first audio-effect class the factory can
    // make; a failed creation leaves theComponent null and the scan goes on.
    for (int32 i = 0; theComponent == nullptr && i < factory->countClasses(); ++i)
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            theComponent = create<Vst::IComponent> (*factory, info.cid, Vst::IComponent_iid);

    if (theComponent == nullptr || theComponent->initialize (context) != kResultOk)
    {
        theComponent.reset();
        error = "no audio module class";
        return false;
    }

    TUID controllerId;

    if (theComponent->getControllerClassId (controllerId) == kResultOk)
        theController = create<Vst::IEditController> (*factory, controllerId, Vst::IEditController_iid);

    if (theController == nullptr || theController->initialize (context) != kResultOk)
    {
        theController.reset();
        error = "no edit controller";
        return false;
    }

    if (handler != nullptr)
        theController->setComponentHandler (handler);

    // Either point is null when its object lacks IConnectionPoint, and the pair is joined only
    // when both exist, each told of the other.
    componentPoint = askFor<Vst::IConnectionPoint> (theComponent.get(), Vst::IConnectionPoint_iid);
    controllerPoint = askFor<Vst::IConnectionPoint> (theController.get(), Vst::IConnectionPoint_iid);

    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->connect (controllerPoint.get());
        controllerPoint->connect (componentPoint.get());
    }

    return true;
}

void Vst3Module::unload()
{
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint.get());
        controllerPoint->disconnect (componentPoint.get());
    }

    componentPoint.reset();
    controllerPoint.reset();

    if (theController != nullptr)
    {
        // The handler is withdrawn before terminate, so the controller keeps no pointer into the
        // host.
        theController->setComponentHandler (nullptr);
        theController->terminate();
    }

    if (theComponent != nullptr)
        theComponent->terminate();

    theController.reset();
    theComponent.reset();
    factory.reset();
}
