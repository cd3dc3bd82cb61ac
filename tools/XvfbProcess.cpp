#include "tools/XvfbProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Generous: a loaded CI machine running the suite in parallel starts many servers at once.
constexpr int kStartTimeoutMs = 15000;
} // namespace

bool CXvfbProcess::isInstalled()
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= dirs.size())
    {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        const std::string candidate = dirs.substr(from, to - from) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

bool CXvfbProcess::start(int width, int height, int depth)
{
    if (pid > 0)
        return true;
    if (!isInstalled())
    {
        problem = "Xvfb is not installed (scripts/setup installs it)";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0)
    {
        problem = "pipe failed";
        return false;
    }
    const pid_t parent = getpid();
    // Everything the child needs is made before fork: after it only exec-safe calls.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    pid = fork();
    if (pid < 0)
    {
        problem = "fork failed";
        close(fds[0]);
        close(fds[1]);
        pid = -1;
        return false;
    }
    if (pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
        close(fds[0]);
        const int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0)
        {
            dup2(quiet, STDIN_FILENO);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);

    // The server writes its display number and a newline once it accepts connections.
    std::string number;
    pollfd p = {fds[0], POLLIN, 0};
    bool done = false;
    while (!done && poll(&p, 1, kStartTimeoutMs) > 0)
    {
        char c;
        if (read(fds[0], &c, 1) != 1)
            break;
        if (c == '\n')
            done = true;
        else
            number += c;
    }
    close(fds[0]);
    if (!done || number.empty())
    {
        problem = "Xvfb did not come up";
        stop(true);
        return false;
    }
    displayName = ":" + number;
    return true;
}

void CXvfbProcess::stop(bool hard)
{
    if (pid <= 0)
        return;
    kill(pid, hard ? SIGKILL : SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    pid = -1;
    displayName.clear();
}
