#include "effect/EditorFactory.h"

#include <atomic>

namespace
{

// Constant-initialised, so it is in place before any static initialiser of the module runs.
std::atomic<EditorFactory> installedFactory{nullptr};

} // namespace

void setEditorFactory(EditorFactory factory)
{
    installedFactory.store(factory, std::memory_order_release);
}

EditorFactory editorFactory()
{
    return installedFactory.load(std::memory_order_acquire);
}
