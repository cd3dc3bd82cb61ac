#pragma once

// The duskhost commands' way to load a plug-in: library, entry, one created instance.

#include "tools/PluginHost.h"

#include <memory>
#include <string>

// Loads the library at `path` (a plain file name is a file in the current folder, as a user
// means it, not a name for the system's library search) into `library` and creates one instance
// through its entry. Null, with the reason on stderr, when either fails. The instance must be
// released before the library that holds its code.
std::unique_ptr<CPluginInstance> loadPlugin(const std::string& path, CPluginLibrary& library);
