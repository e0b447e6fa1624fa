// The system calls through the C library, on the processors without a direct route: its
// wrappers return -1 and set errno, which each call here turns into the negated errno.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "console/posix/system.h"

namespace con::platform::system {

namespace {

// For example, a read of a closed descriptor gets -1 with errno EBADF and gives -EBADF.
long result(long r) { return r < 0 ? -errno : r; }

}  // namespace

long read(int fd, void* buf, std::size_t size) { return result(::read(fd, buf, size)); }

long write(int fd, const void* buf, std::size_t size) { return result(::write(fd, buf, size)); }

long file_type(int fd)
{
    struct stat st;
    return fstat(fd, &st) != 0 ? -errno : static_cast<long>(st.st_mode & S_IFMT);
}

// isatty reports only yes or no, so no error result is passed on.
bool is_terminal(int fd) { return isatty(fd) != 0; }

// SA_SIGINFO makes the C library call sa_sigaction with the signal's details, and the empty mask
// blocks no other signals during the handler.
long catch_signal(int signal, Handler handler)
{
    struct sigaction sa = {};
    sa.sa_sigaction = handler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    return result(sigaction(signal, &sa, nullptr));
}

long ignore_signal(int signal)
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    return result(sigaction(signal, &sa, nullptr));
}

long default_signal(int signal)
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    return result(sigaction(signal, &sa, nullptr));
}

// raise returns nonzero on failure, and errno then holds the cause.
long raise_signal(int signal) { return raise(signal) != 0 ? -errno : 0; }

long unblock_signals(const int* signals, int count)
{
    sigset_t set;
    sigemptyset(&set);
    for (int i = 0; i < count; ++i) sigaddset(&set, signals[i]);
    return result(sigprocmask(SIG_UNBLOCK, &set, nullptr));
}

long use_alternate_stack(void* stack, std::size_t size)
{
    stack_t st{};
    st.ss_sp = stack;
    st.ss_size = size;
    return result(sigaltstack(&st, nullptr));
}

// _exit ends the process at once, without atexit handlers or stdio flushing.
void exit(int code) { _exit(code); }

}  // namespace con::platform::system
