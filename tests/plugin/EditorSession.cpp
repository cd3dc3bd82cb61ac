#include "EditorSession.h"

#include "platform/vst/ERect.h"

#include <chrono>
#include <cstdlib>
#include <thread>

bool CEditorSession::start()
{
    if (!server.start())
    {
        problem = server.error();
        return false;
    }
    // The plug-in connects to $DISPLAY when its editor opens.
    setenv("DISPLAY", server.display().c_str(), 1);
    if (!library.load(DUSKMERE_PLUGIN_PATH))
    {
        problem = library.error();
        return false;
    }
    instance = std::make_unique<CPluginInstance>(library.entry());
    if (!instance->create())
    {
        problem = "the entry returned no effect";
        return false;
    }
    instance->open();
    instance->setSampleRate(44100.0f);
    instance->setBlockSize(512);
    instance->resume();
    return true;
}

bool CEditorSession::makeWindow()
{
    ERect* rect = nullptr;
    instance->dispatch(effEditGetRect, 0, 0, &rect);
    if (!rect)
    {
        problem = "no editor rectangle";
        return false;
    }
    hostWindow = CHostWindow::create(server.display(), rect->right - rect->left,
                                     rect->bottom - rect->top, "Duskmere test host", problem);
    return hostWindow != nullptr;
}

CEditorSession::~CEditorSession()
{
    if (instance && instance->effect())
    {
        instance->suspend();
        instance->close();
    }
    instance.reset();
    hostWindow.reset();
}

bool CEditorSession::openEditor()
{
    return instance->dispatch(effEditOpen, 0, 0, hostWindow->parentPointer()) != 0;
}

void CEditorSession::closeEditor()
{
    instance->dispatch(effEditClose);
}

void CEditorSession::pumpIdle(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do
    {
        instance->dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
}
