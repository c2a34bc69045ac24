#include "framework/core/ChildSetup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fw::ChildSetup {

int DescriptorLimit()
{
    // No descriptor is above the limit on open files (which the kernel keeps within its own
    // ceiling, 1048576 unless raised).
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX)
        return 1 << 20;
    return int(limit.rlim_cur);
}

void CloseNonStandardFiles(int limit)
{
    if (::close_range(3, ~0U, 0) == 0 || errno != ENOSYS)
        return;
    for (int fd = 3; fd < limit; ++fd)
        ::close(fd);
}

void CloseNonStandardFilesOnExec(int limit)
{
    // EINVAL: a kernel with close_range but without this flag (5.9, 5.10).
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0 || (errno != ENOSYS && errno != EINVAL))
        return;
    for (int fd = 3; fd < limit; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void DefaultSignals()
{
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL) {
            action = {};
            action.sa_handler = SIG_DFL;
            ::sigaction(signal, &action, nullptr);
        }
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace fw::ChildSetup
