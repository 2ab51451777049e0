#pragma once

// The plug-in's identity as the build defines it (cmake/PluginIdentity.cmake), for code that
// shows or files things under it.
namespace PluginIdentity
{
    constexpr const char* name         = ZK_PLUGIN_NAME;
    constexpr const char* manufacturer = ZK_MANUFACTURER;
    constexpr const char* version      = ZK_VERSION;
}
