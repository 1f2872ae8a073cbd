#pragma once
// Runs a piece of a test in a child process, for what the test process itself must survive: a call that
// might block for ever, or a file size limit that stays with the process.

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildLimits {
    unsigned timeoutSeconds = 10; // the child is killed when it runs longer
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Runs `body` in a child and returns its exit code (the body's true is 0); -1 when the child was killed
// by a signal (SIGALRM on time-out, SIGXFSZ when the file size limit ended it).
inline int RunInChild(const std::function<bool()>& body, ChildLimits limits = {})
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::alarm(limits.timeoutSeconds);
        const rlimit fileSize{limits.fileSizeLimit, limits.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    pid_t ended = -1;
    do
        ended = ::waitpid(child, &status, 0);
    while (ended < 0 && errno == EINTR);
    return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
