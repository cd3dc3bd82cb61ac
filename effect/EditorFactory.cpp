#include "effect/EditorFactory.h"

#include <atomic>

namespace
{

// Constant-initialised: null from the moment the library is loaded.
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
