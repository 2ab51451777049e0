#pragma once

// The plug-in's identity as both framework clients announce it. The plug-in targets' CMake mirrors
// these values; the core never depends on the client macros.
namespace PluginIdentity
{
    constexpr const char* name             = "Zanthor-kyx";
    constexpr const char* manufacturer     = "Orvalis";
    constexpr const char* pluginCode       = "Qvzk";     // also the VST2 unique id
    constexpr const char* manufacturerCode = "Tqlb";
    constexpr const char* versionString    = "3.1.0";
    constexpr int versionCode              = 0x00030100;
    constexpr const char* vst3Category     = "Instrument|Synth";
    constexpr int numPrograms              = 128;
}
