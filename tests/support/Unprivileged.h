#pragma once
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs `body` where file permissions apply. Root ignores them, so as root the body runs in a child
// process that has become the user "nobody" (65534). Returns the body's result (0 for success), or
// kCantDropPrivileges when that is impossible here (the caller skips).
namespace Unprivileged {
constexpr int kCantDropPrivileges = 77;

inline int Run(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    pid_t child = ::fork();
    if (child < 0) return kCantDropPrivileges;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::geteuid() == 0)
            ::_exit(kCantDropPrivileges);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace Unprivileged

// In a test: runs the body unprivileged, skipping with a message where that can't be done.
#define RUN_UNPRIVILEGED(body)                                                                              \
    do {                                                                                                    \
        const int unprivilegedResult = Unprivileged::Run(body);                                             \
        if (unprivilegedResult == Unprivileged::kCantDropPrivileges)                                        \
            GTEST_SKIP() << "needs to run as an unprivileged user (root ignores file permissions), and "    \
                            "this process can't become one";                                                \
        ASSERT_EQ(unprivilegedResult, 0) << "the unprivileged part failed at check " << unprivilegedResult; \
    } while (0)
