#include <core/GlobalSettings.h>
#include <core/XmlInput.h>
#include "FuzzFileText.h"

// The bytes of a settings file, decoded as reading the file would decode them.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = fileText (data, size);
    int settings[numGlobalSettings];
    setDefaultSettings (settings);

    if (readSettingsXml (parseXmlText (text).get(), settings))
        for (int i = 0; i < numGlobalSettings; ++i)
            if (settings[i] < globalSettingTable[i].min || settings[i] > globalSettingTable[i].max)
                __builtin_trap();

    return 0;
}
