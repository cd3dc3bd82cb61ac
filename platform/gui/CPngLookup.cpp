#include "platform/gui/CPngLookup.h"

#include <atomic>

namespace
{
std::atomic<PngLookup> installedLookup{nullptr};
} // namespace

void setPngLookup(PngLookup lookup)
{
    installedLookup.store(lookup, std::memory_order_release);
}

CPngBytes findPng(const char* name)
{
    const PngLookup lookup = installedLookup.load(std::memory_order_acquire);
    if (!name || !lookup)
        return {};
    return lookup(name);
}
