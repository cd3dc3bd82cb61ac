#include "tools/LoadPlugin.h"

#include <cstdio>

std::unique_ptr<CPluginInstance> loadPlugin(const std::string& path, CPluginLibrary& library)
{
    if (!library.load(path))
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
