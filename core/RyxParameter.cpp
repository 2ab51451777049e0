/*
 * Implements the host-visible parameter, taking its maximum, default, id and name from its
 * parameterTable row.
 */
#include "RyxParameter.h"
#include "PluginProcessor.h"
#include <params/ParameterTable.h>

RyxParameter::RyxParameter (Zanthor_kyxAudioProcessor& ownerProcessor, int tableIndex)
    : owner (ownerProcessor),
      index (tableIndex),
      max (parameterTable[tableIndex].max),
      defaultValue (valueFromStep (parameterTable[tableIndex].max, parameterTable[tableIndex].defaultStep)),
      value (defaultValue),
      id (parameterTable[tableIndex].id),
      name (parameterTable[tableIndex].name)
{
}

void RyxParameter::setValue (float newValue)
{
    value.store (newValue, std::memory_order_relaxed);
    intValue.store (saturatingStep (max, newValue), std::memory_order_relaxed);
    // Once both atomics are stored, the owner is told which index changed.
    owner.noteValueSet (index);
}

juce::String RyxParameter::getName (int) const
{
    return name;
}

float RyxParameter::getValueForText (const juce::String& text) const
{
    // Text is read as the normalised number itself, with no unit handled. Text without a leading
    // number gives 0.
    return (float) text.getDoubleValue();
}
