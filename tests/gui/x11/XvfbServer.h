#pragma once

#include <string>
#include <sys/types.h>

// A private X server for one test process: Xvfb on a display number it picks itself
// (-displayfd), so tests running in parallel never share or fight over a display. It dies with
// the test process even if that one crashes.
class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False with a reason in error() when Xvfb is not installed or does not come up.
    bool start();
    // Ends the server at once (SIGKILL when hard), and waits for it.
    void stop(bool hard = false);

    static bool isInstalled();
    const std::string& display() const { return displayName; } // ":N"
    const std::string& error() const { return problem; }

private:
    pid_t pid = -1;
    std::string displayName;
    std::string problem;
};
