/*
 * Holds one parameter with one value at sample offset 0, and nothing more. The change list has one
 * queue and the queue has one point, both at index 0. Neither one takes additions.
 */
#include "HostParameterChange.h"

using namespace Steinberg;

HostParameterChange::HostParameterChange (Vst::ParamID id, Vst::ParamValue value)
    : HostObject (Vst::IParameterChanges_iid), point (id, value)
{
}

Vst::IParamValueQueue* PLUGIN_API HostParameterChange::getParameterData (int32 index)
{
    // Any other index gives null, because the count is 1.
    return index == 0 ? &point : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API HostParameterChange::addParameterData (const Vst::ParamID&, int32& index)
{
    // Index -1 and null tell the plug-in that nothing was added.
    index = -1;
    return nullptr;
}

HostParameterChange::Point::Point (Vst::ParamID parameter, Vst::ParamValue v)
    : HostObject (Vst::IParamValueQueue_iid), id (parameter), value (v)
{
}

tresult PLUGIN_API HostParameterChange::Point::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue)
{
    if (index != 0)
        return kInvalidArgument;

    // Offset 0 puts the value at the block's first sample.
    sampleOffset = 0;
    pointValue = value;
    return kResultTrue;
}

tresult PLUGIN_API HostParameterChange::Point::addPoint (int32, Vst::ParamValue, int32& index)
{
    index = -1;
    return kResultFalse;
}
