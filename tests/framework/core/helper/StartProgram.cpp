// Starts one program the way the program under test does, from a state of its own that the
// started program must not get: a file held open without close-on-exec above its limit on open
// files, signals it ignores, catches, sets back to the default and blocks itself, and, when
// asked, a seccomp filter that refuses close_range, as container profiles older than the call do.
//
//   start_program_helper <PersistentProcess | Process::Run> <errno for close_range, 0: none>
//                        <program> [argument...]
//
// Ends with 0 when the program ran and ended with 0 (PersistentProcess: when it ran).
#include "framework/core/PersistentProcess.h"
#include "framework/core/Process.h"

#include <QCoreApplication>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// close_range of this process, and of every process it starts, fails with `error` from now on.
// The numbers are this architecture's: the process makes no call of another.
bool RefuseCloseRange(int error)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close_range, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// Above the limit, where no loop bounded by the limit reaches.
bool HoldFileAboveLimit()
{
    constexpr int Held = 200;
    constexpr rlim_t Limit = 100;
    const int file = ::open("/dev/null", O_RDONLY);
    if (file < 0 || ::dup2(file, Held) != Held)
        return false;
    ::close(file);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = Limit;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

void Caught(int) {}

// What a program and its libraries do to signals: SIGPIPE ignored (as Qt and the web engine do)
// and SIGUSR2; SIGINT caught and SIGQUIT set to the default, whatever this process was given;
// SIGUSR1 and SIGTERM blocked on the thread that starts the program.
void ChangeSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &action, nullptr);
    ::sigaction(SIGUSR2, &action, nullptr);
    action.sa_handler = Caught;
    ::sigaction(SIGINT, &action, nullptr);
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGQUIT, &action, nullptr);
    sigset_t blocked;
    ::sigemptyset(&blocked);
    ::sigaddset(&blocked, SIGUSR1);
    ::sigaddset(&blocked, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <PersistentProcess|Process::Run> <errno> <program> [argument...]\n", argv[0]);
        return 2;
    }
    const QString starter = QString::fromUtf8(argv[1]);
    const int refusal = std::atoi(argv[2]);
    const QString program = QString::fromUtf8(argv[3]);
    QStringList arguments;
    for (int i = 4; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    QCoreApplication application(argc, argv); // QProcess's notifiers need it

    if (!HoldFileAboveLimit()) {
        std::perror("holding a file");
        return 2;
    }
    ChangeSignals();
    if (refusal != 0 && !RefuseCloseRange(refusal)) {
        std::perror("seccomp");
        return 2;
    }

    if (starter == QLatin1String("PersistentProcess")) {
        fw::PersistentProcess process(program, arguments);
        if (!process.Start()) {
            std::fprintf(stderr, "cannot start: %s\n", qPrintable(process.LastError()));
            return 1;
        }
        process.Stop({}, 60000); // waits for it to end
        return 0;
    }
    if (starter == QLatin1String("Process::Run"))
        return fw::Process::Run(fw::FolderItem(program), arguments) == 0 ? 0 : 1;
    std::fprintf(stderr, "no starter %s\n", argv[1]);
    return 2;
}
