#pragma once

// A private X server: Xvfb on a display number it picks itself (-displayfd), so that parallel
// runs never share or fight over a display. The server dies with the process that started it,
// even if that one crashes. Used by the screenshot command and by the window tests.
//
// Threads: start and stop on one thread; neither runs on an audio thread (fork, exec, wait).

#include <string>
#include <sys/types.h>

class CXvfbProcess
{
public:
    CXvfbProcess() = default;
    ~CXvfbProcess() { stop(); }
    CXvfbProcess(const CXvfbProcess&) = delete;
    CXvfbProcess& operator=(const CXvfbProcess&) = delete;

    // Starts a server with one screen of width x height at `depth` bits (8, 16, 24, 30). False
    // with a reason in error() when Xvfb is not installed or does not come up within a few
    // seconds.
    bool start(int width = 1280, int height = 800, int depth = 24);
    // Ends the server (SIGKILL when hard, else SIGTERM) and waits for it.
    void stop(bool hard = false);

    static bool isInstalled();
    const std::string& display() const { return displayName; } // ":N" once started
    const std::string& error() const { return problem; }

private:
    pid_t pid = -1;
    std::string displayName;
    std::string problem;
};
