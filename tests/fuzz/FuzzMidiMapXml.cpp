#include <core/MidiMap.h>
#include <core/XmlInput.h>
#include "FuzzFileText.h"

// The bytes of a MIDI map file; every assignment read must map every controller value safely.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = fileText (data, size);
    MidiMap map;
    setDefaultMidiMap (map);

    if (readMidiMapXml (parseXmlText (text).get(), map))
        for (const auto& entry : map)
            for (int value : { 0, 1, 64, 127 })
                if (const auto v = mappedControllerValue (entry, value))
                    if (*v < 0 || *v > 127)
                        __builtin_trap();

    return 0;
}
