// Runs a piece of a test in a forked child under limits the test process itself must not take:
// without root's rights (the suite's tests run as root, who may write anywhere) or with a cap on
// the size of the files it writes (a full disk, as the writer sees it). Bounded: a child that does
// not end in time is killed.
#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildLimits
{
    bool bDropRoot = true;             // run as "nobody" when the test runs as root
    long long llMaxFileBytes = -1;     // RLIMIT_FSIZE; writes past it fail with EFBIG
};

// Starts f in a child under the limits; the child's code is f's result. -1 when fork fails.
inline pid_t StartChild(const std::function<int()>& f, const ChildLimits& limits = ChildLimits())
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    if (limits.bDropRoot && ::geteuid() == 0) {
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(125);
        }
    }
    if (limits.llMaxFileBytes >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{static_cast<rlim_t>(limits.llMaxFileBytes), static_cast<rlim_t>(limits.llMaxFileBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) {
            ::_exit(126);
        }
    }
    // _exit runs no destructor and flushes nothing: f flushes what it writes.
    ::_exit(f());
}

// The code of a child from StartChild (0..120), or -1 when it died, did not start, or had not
// ended after nTimeoutMs (it is killed then).
inline int WaitChild(pid_t pid, int nTimeoutMs = 20000)
{
    if (pid < 0) {
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    int nStatus = 0;
    while (::waitpid(pid, &nStatus, WNOHANG) == 0) {
        if (timer.elapsed() > nTimeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &nStatus, 0);
            return -1;
        }
        QThread::msleep(5);
    }
    if (!WIFEXITED(nStatus)) {
        return -1;
    }
    const int nCode = WEXITSTATUS(nStatus);
    return nCode > 120 ? -1 : nCode;
}

// f run in a child under the limits: its code, or -1 as WaitChild says.
inline int RunInChild(const std::function<int()>& f, const ChildLimits& limits = ChildLimits(), int nTimeoutMs = 20000)
{
    return WaitChild(StartChild(f, limits), nTimeoutMs);
}
