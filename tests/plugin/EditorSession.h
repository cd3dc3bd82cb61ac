#pragma once

// A host session with Duskmere's editor in a real X11 window: a private Xvfb, the plug-in
// loaded through its exported entry, a top-level window of the editor's size, and the host's
// idle calls. Input is faked through XTest, so it reaches the editor as a user's would.

#include "tools/HostWindow.h"
#include "tools/PluginHost.h"
#include "tools/XvfbProcess.h"

#include <memory>
#include <string>

class CEditorSession
{
public:
    // Starts the server and loads and starts the plug-in (44100 Hz, 512-sample blocks,
    // resumed). False with the reason in error().
    bool start();
    // Makes the host window of the editor's size. False with the reason in error().
    bool makeWindow();
    ~CEditorSession();

    // The host's editor calls.
    bool openEditor();
    void closeEditor();
    // effEditIdle every 10 ms for ms milliseconds (at least once).
    void pumpIdle(int ms);

    CPluginInstance& plugin() { return *instance; }
    CHostWindow& window() { return *hostWindow; }
    const std::string& error() const { return problem; }
    bool xvfbMissing() const { return !CXvfbProcess::isInstalled(); }

private:
    CXvfbProcess server;
    CPluginLibrary library;
    std::unique_ptr<CPluginInstance> instance;
    std::unique_ptr<CHostWindow> hostWindow;
    std::string problem;
};
