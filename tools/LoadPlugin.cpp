#include "tools/LoadPlugin.h"

#include <cstdio>

std::unique_ptr<CPluginInstance> loadPlugin(const std::string& path, CPluginLibrary& library)
{
    // dlopen searches the library path for a name without a slash; the user means the file.
    if (!library.load(path.find('/') == std::string::npos ? "./" + path : path))
    {
        std::fprintf(stderr, "duskhost: %s\n", library.error().c_str());
        return nullptr;
    }
    auto instance = std::make_unique<CPluginInstance>(library.entry());
    if (!instance->create())
    {
        std::fprintf(stderr, "duskhost: %s: the plug-in's entry returned no effect\n",
                     path.c_str());
        return nullptr;
    }
    return instance;
}
