# The plug-in's identity, written once. The plug-in targets announce it (plugin/CMakeLists.txt),
# the install step finds the data folder by it, and C++ code reads it through core/PluginIdentity.h,
# which takes its values from the definitions of zk_identity. The version is the project's.
set(ZK_PLUGIN_NAME "Zanthor-kyx")
set(ZK_MANUFACTURER "Orvalis")
set(ZK_PLUGIN_CODE Qvzk)          # also the VST2 unique id
set(ZK_MANUFACTURER_CODE Tqlb)

add_library(zk_identity INTERFACE)
target_compile_definitions(zk_identity INTERFACE
    ZK_PLUGIN_NAME="${ZK_PLUGIN_NAME}"
    ZK_MANUFACTURER="${ZK_MANUFACTURER}"
    ZK_VERSION="${PROJECT_VERSION}")
