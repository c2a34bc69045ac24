#include "framework/core/ChildSetup.h"

#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fw::ChildSetup {
namespace {

// The signals this program was started with ignored. Recorded before any initialiser runs, a
// library's or ours (the loader runs the executable's pre-initialisers first), so that nothing
// ignored since by the program or a library counts as given; only read afterwards.
sigset_t ignoredAtStart;

void RecordIgnoredAtStart(int, char **, char **)
{
    ::sigemptyset(&ignoredAtStart);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            ::sigaddset(&ignoredAtStart, signal);
    }
}

[[gnu::used, gnu::section(".preinit_array")]] void (*recordIgnoredAtStart)(int, char **,
                                                                           char **) = RecordIgnoredAtStart;

// The descriptor an entry of /proc/self/fd names; -1 for "." and "..".
int DescriptorNumber(const char *name)
{
    if (*name == '\0')
        return -1;
    int number = 0;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9' || number > (INT_MAX - 9) / 10)
            return -1;
        number = number * 10 + (*name - '0');
    }
    return number;
}

constexpr size_t ListingSize = 4096;

// Does `act` to every descriptor above 2 that the kernel lists in /proc/self/fd, however high,
// as glibc's closefrom does where close_range is refused: a loop up to the limit on open files
// misses those above it, and takes a billion calls where a container sets the limit that high.
// `act` tells whether it changed something; the list is read again until a reading changes
// nothing, as closing may move the entries not read yet. False when the list cannot be read.
template <typename Act> bool ForEachListedDescriptor(char *listing, Act act)
{
    const int list = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (list < 0)
        return false;
    bool changed = true;
    ssize_t size = 0;
    while (changed && size == 0) {
        changed = false;
        ::lseek(list, 0, SEEK_SET);
        while ((size = ::getdents64(list, listing, ListingSize)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto *entry = reinterpret_cast<const dirent64 *>(listing + at);
                at += entry->d_reclen;
                const int fd = DescriptorNumber(entry->d_name);
                if (fd > 2 && fd != list && act(fd))
                    changed = true;
            }
        }
    }
    ::close(list);
    return size == 0;
}

} // namespace

Preparation::Preparation() : descriptorLimit(1 << 20), listing(new char[ListingSize])
{
    // No descriptor is above the limit on open files (which the kernel keeps within its own
    // ceiling, 1048576 unless raised), unless the limit was lowered after it was opened.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= INT_MAX)
        descriptorLimit = int(limit.rlim_cur);
}

// close_range fails where the kernel lacks it (ENOSYS, before Linux 5.9) and where a seccomp
// filter older than it refuses it (EPERM, as older container profiles answer): after any failure
// the descriptors go one by one.
void CloseNonStandardFiles(const Preparation &preparation)
{
    if (::close_range(3, ~0U, 0) == 0)
        return;
    if (ForEachListedDescriptor(preparation.listing.get(), [](int fd) { return ::close(fd) == 0; }))
        return;
    for (int fd = 3; fd < preparation.descriptorLimit; ++fd)
        ::close(fd);
}

void CloseNonStandardFilesOnExec(const Preparation &preparation)
{
    // Here also EINVAL: a kernel with close_range but without this flag (5.9, 5.10).
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    const auto mark = [](int fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        return flags >= 0 && (flags & FD_CLOEXEC) == 0 && ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
    };
    if (ForEachListedDescriptor(preparation.listing.get(), mark))
        return;
    for (int fd = 3; fd < preparation.descriptorLimit; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void ResetSignals()
{
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) != 0)
            continue;
        // Ignored by whoever started us: kept ignored, even where a handler of ours took it over
        // or we set the default ourselves. Anything else of ours goes.
        const auto given = ::sigismember(&ignoredAtStart, signal) == 1 ? SIG_IGN : SIG_DFL;
        if (action.sa_handler != given) {
            action = {};
            action.sa_handler = given;
            ::sigaction(signal, &action, nullptr);
        }
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace fw::ChildSetup
