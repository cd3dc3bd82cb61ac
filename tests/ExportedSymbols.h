#pragma once

// The names a shared library exports, as the dynamic linker of a host sees them.

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

inline std::set<std::string> exportedSymbols(const std::string& path)
{
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    pclose(pipe);
    return names;
}
