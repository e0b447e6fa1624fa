// The system calls made straight to the kernel, on x86-64 and 64-bit ARM Linux: no errno, no
// cancellation point, no C library bookkeeping, a few instructions each at every start-up.
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>

#include "console/posix/system.h"

namespace con::platform::system {

namespace {

long call(long number, long a = 0, long b = 0, long c = 0, long d = 0)
{
#if defined(__x86_64__)
    long result;
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
#else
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

long dispose(int signal, long handler, unsigned long flags)
{
    Disposition d{handler, flags | restorer_given, console_signal_return, 0};
    return call(SYS_rt_sigaction, signal, address(&d), 0, sizeof d.mask);
}

}  // namespace

// Where a handler returns to when it returns: the kernel's signal return.
#if defined(__x86_64__)
static_assert(SYS_rt_sigreturn == 15);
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

long file_type(int fd)
{
    struct stat st;
    long r = call(SYS_fstat, fd, address(&st));
    // The kernel fills st, which the analyzer cannot see through the system call.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    return r < 0 ? r : static_cast<long>(st.st_mode & S_IFMT);
}

bool is_terminal(int fd)
{
    termios t;
    return call(SYS_ioctl, fd, TCGETS, address(&t)) == 0;
}

long catch_signal(int signal, Handler handler)
{
    return dispose(signal, address(reinterpret_cast<const void*>(handler)), SA_SIGINFO | SA_ONSTACK);
}

long ignore_signal(int signal) { return dispose(signal, address(reinterpret_cast<const void*>(SIG_IGN)), 0); }

long default_signal(int signal)
{
    return dispose(signal, address(reinterpret_cast<const void*>(SIG_DFL)), 0);
}

long raise_signal(int signal) { return call(SYS_tgkill, call(SYS_getpid), call(SYS_gettid), signal); }

long unblock_signals(const int* signals, int count)
{
    unsigned long mask = 0;
    for (int i = 0; i < count; ++i) mask |= 1ul << (signals[i] - 1);
    return call(SYS_rt_sigprocmask, SIG_UNBLOCK, address(&mask), 0, sizeof mask);
}

long use_alternate_stack(void* stack, std::size_t size)
{
    stack_t st{};
    st.ss_sp = stack;
    st.ss_size = size;
    return call(SYS_sigaltstack, address(&st), 0);
}

void exit(int code)
{
    for (;;) call(SYS_exit_group, code);
}

}  // namespace con::platform::system
