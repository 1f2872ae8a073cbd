// The simulated boot loader as a person starts it from a terminal, its input left open: a termination
// signal ends it at once.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace loadersim_tool_test {

constexpr int kPathWaitMs = 10000;
constexpr int kExitWaitMs = 5000;

// One line of the child's output, waited for up to the deadline; empty when none came.
std::string ReadLine(int fd, int timeoutMs)
{
    std::string line;
    char c = 0;
    pollfd wait{fd, POLLIN, 0};
    while (::poll(&wait, 1, timeoutMs) == 1 && ::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

TEST(LoaderSimTool, ATerminationSignalEndsItWhileItWaitsForInput)
{
    int input[2];
    int output[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    const std::string program = std::string(RD482_BIN_DIR) + "/loadersim";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        for (int fd : {input[0], input[1], output[0], output[1]})
            ::close(fd);
        ::execl(program.c_str(), program.c_str(), "--qic20", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    const int processFd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(processFd, 0);

    EXPECT_EQ(ReadLine(output[0], kPathWaitMs).rfind("/dev/pts/", 0), 0u) << "it serves a pseudo-terminal";
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    pollfd ended{processFd, POLLIN, 0};
    const bool endedInTime = ::poll(&ended, 1, kExitWaitMs) == 1;
    if (!endedInTime)
        ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(endedInTime);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {input[1], output[0], processFd})
        ::close(fd);
}

} // namespace loadersim_tool_test
