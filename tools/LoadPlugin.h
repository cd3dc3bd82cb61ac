#pragma once

// The duskhost commands' way to load a plug-in: library, entry, one created instance.

#include "tools/PluginHost.h"

#include <memory>
#include <string>

// Loads the library at `path` into `library` and creates one instance through its entry.
// Null, with the reason on stderr, when either fails. The instance must be released before
// the library that holds its code.
std::unique_ptr<CPluginInstance> loadPlugin(const std::string& path, CPluginLibrary& library);
