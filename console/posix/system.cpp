// System calls: straight to the kernel on x86-64 and 64-bit ARM Linux, through the C library
// elsewhere.
#include "console/posix/system.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace con::platform::system {

#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))

namespace {

// Returns the kernel's raw result: a count or value on success, or the negated errno on failure,
// so it never touches errno. The "memory" clobber makes the compiler write out and reload memory
// around the call, since the kernel reads and fills buffers through the pointer arguments.
long call(long number, long a = 0, long b = 0, long c = 0, long d = 0)
{
#if defined(__x86_64__)
    long result;
    // The fourth argument goes in r10 rather than rcx, because the syscall instruction overwrites
    // rcx and r11, which is also why both are clobbered.
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
#else
    // On 64-bit ARM the number goes in x8 and the arguments in x0 to x3; the result comes back in
    // x0, so x0 is both input and output.
    register long x8 asm("x8") = number;
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    register long x3 asm("x3") = d;
    asm volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3) : "memory");
    return x0;
#endif
}

template <typename T>
long address(T* p)
{
    return reinterpret_cast<long>(p);
}

// The kernel's form of a signal disposition, with 64 signals in its mask.
struct Disposition {
    long handler;
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
};
constexpr unsigned long restorer_given = 0x0400'0000;  // SA_RESTORER

extern "C" void console_signal_return();

// No previous disposition is requested. The last argument is the mask size in bytes, which the
// kernel checks against its own. The restorer flag is always set so that a returning handler lands
// in console_signal_return.
long dispose(int signal, long handler, unsigned long flags)
{
    Disposition d{handler, flags | restorer_given, console_signal_return, 0};
    return call(SYS_rt_sigaction, signal, address(&d), 0, sizeof d.mask);
}

}  // namespace

// Where a handler returns to when it returns: the kernel's signal return.
#if defined(__x86_64__)
static_assert(SYS_rt_sigreturn == 15);
// The static_assert ties the literal 15 to the header's rt_sigreturn number.
asm(".pushsection .text\n"
    ".type console_signal_return, @function\n"
    "console_signal_return:\n"
    "    mov $15, %eax\n"
    "    syscall\n"
    ".size console_signal_return, . - console_signal_return\n"
    ".popsection\n");
#else
static_assert(SYS_rt_sigreturn == 139);
asm(".pushsection .text\n"
    ".type console_signal_return, %function\n"
    "console_signal_return:\n"
    "    mov x8, #139\n"
    "    svc #0\n"
    ".size console_signal_return, . - console_signal_return\n"
    ".popsection\n");
#endif

long read(int fd, void* buf, std::size_t size)
{
    return call(SYS_read, fd, address(buf), static_cast<long>(size));
}

long write(int fd, const void* buf, std::size_t size)
{
    return call(SYS_write, fd, address(buf), static_cast<long>(size));
}

// On failure the negative kernel result is passed through, and st is never read.
long file_type(int fd)
{
    struct stat st;
    long r = call(SYS_fstat, fd, address(&st));
    // The kernel fills st, which the analyzer cannot see through the system call.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    return r < 0 ? r : static_cast<long>(st.st_mode & S_IFMT);
}

// TCGETS succeeds only on a terminal; any error, including a bad descriptor, gives false.
bool is_terminal(int fd)
{
    termios t;
    return call(SYS_ioctl, fd, TCGETS, address(&t)) == 0;
}

// SA_SIGINFO passes the three-argument Handler its details, and SA_ONSTACK runs it on the stack
// given to use_alternate_stack.
long catch_signal(int signal, Handler handler)
{
    return dispose(signal, address(reinterpret_cast<const void*>(handler)), SA_SIGINFO | SA_ONSTACK);
}

long ignore_signal(int signal) { return dispose(signal, address(reinterpret_cast<const void*>(SIG_IGN)), 0); }

long default_signal(int signal)
{
    return dispose(signal, address(reinterpret_cast<const void*>(SIG_DFL)), 0);
}

// tgkill aims at this thread of this process; getpid and gettid do not fail.
long raise_signal(int signal) { return call(SYS_tgkill, call(SYS_getpid), call(SYS_gettid), signal); }

// Signal n sets bit n - 1, so signals {2, 11} give the mask 0x402.
long unblock_signals(const int* signals, int count)
{
    unsigned long mask = 0;
    for (int i = 0; i < count; ++i) mask |= 1ul << (signals[i] - 1);
    return call(SYS_rt_sigprocmask, SIG_UNBLOCK, address(&mask), 0, sizeof mask);
}

// Zero ss_flags enables the stack, and the previous stack is not requested.
long use_alternate_stack(void* stack, std::size_t size)
{
    stack_t st{};
    st.ss_sp = stack;
    st.ss_size = size;
    return call(SYS_sigaltstack, address(&st), 0);
}

// exit_group ends every thread; the loop lets the compiler see that the function cannot return.
void exit(int code)
{
    for (;;) call(SYS_exit_group, code);
}

#else

namespace {

long result(long r) { return r < 0 ? -errno : r; }

}  // namespace

long read(int fd, void* buf, std::size_t size) { return result(::read(fd, buf, size)); }

long write(int fd, const void* buf, std::size_t size) { return result(::write(fd, buf, size)); }

long file_type(int fd)
{
    struct stat st;
    return fstat(fd, &st) != 0 ? -errno : static_cast<long>(st.st_mode & S_IFMT);
}

bool is_terminal(int fd) { return isatty(fd) != 0; }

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

void exit(int code) { _exit(code); }

#endif

// SO_TYPE fails on a descriptor that is not a socket, which also gives false.
bool keeps_messages(int fd)
{
    int type = 0;
    socklen_t size = sizeof type;
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0
        && (type == SOCK_SEQPACKET || type == SOCK_DGRAM);
}

// A zero-length peek with MSG_TRUNC reports the whole message length and leaves the message
// queued.
long next_message_length(int fd)
{
    long n = recv(fd, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    return n < 0 ? -errno : n;
}

// The timeout of -1 waits without limit; any readiness, hang-up or error on fd counts as success.
long wait_until_ready(int fd, short events)
{
    pollfd p{fd, events, 0};
    if (poll(&p, 1, -1) >= 0) return 0;
    if (errno == EINTR) return -EINTR;
    // poll refuses to wait when the process may not hold a single descriptor (RLIMIT_NOFILE 0
    // gives EINVAL); select has no such limit. Should it fail too, the caller ends with the error
    // rather than try again at once.
    if (fd >= FD_SETSIZE) return -EINVAL;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    // One set serves both directions, and a direction not asked for is not watched.
    fd_set* readable = (events & POLLIN) != 0 ? &set : nullptr;
    fd_set* writable = (events & POLLOUT) != 0 ? &set : nullptr;
    return select(fd + 1, readable, writable, nullptr, nullptr) < 0 ? -errno : 0;
}

}  // namespace con::platform::system
