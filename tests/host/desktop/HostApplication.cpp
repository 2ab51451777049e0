/*
 * Names the host to a plug-in and refuses every request to create an object.
 */
#include "HostApplication.h"

using namespace Steinberg;

HostApplication::HostApplication() : HostObject (Vst::IHostApplication_iid) {}

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    const char text[] = "Bare test host";
    size_t i = 0;

    // Copies the ASCII name char by char into the wide String128 and ends it with a 0.
    for (; text[i] != 0; ++i)
        name[i] = (Vst::TChar) text[i];

    name[i] = 0;
    return kResultTrue;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kNoInterface;
}
