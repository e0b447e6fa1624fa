// Coverage builds only (CONSOLE_COVERAGE): the programs end by a raw exit or by a signal's default
// action, so no exit handler of the coverage run time ever writes the counters. The link wraps the
// two calls that end the process (--wrap: every call of system::exit and system::raise_signal
// comes here first), so the runtime's sources are the release build's, unchanged.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
void __gcov_dump();
[[noreturn]] void __real__ZN3con8platform6system4exitEi(int code);
long __real__ZN3con8platform6system12raise_signalEi(int signal);
}

namespace {

// Written by a child: a tracer of this process (the system-call table fails its calls one by one)
// does not follow it, and it lifts the limits a test put on files (their size, their number), so
// that neither reaches the counters' own writes.
void write_counters()
{
    pid_t child = fork();
    if (child == 0) {
        constexpr int limited[] = {RLIMIT_FSIZE, RLIMIT_NOFILE};
        for (int resource : limited) {
            rlimit limit{};
            getrlimit(resource, &limit);
            limit.rlim_cur = limit.rlim_max;
            setrlimit(resource, &limit);
        }
        __gcov_dump();
        _exit(0);
    }
    if (child > 0) waitpid(child, nullptr, 0);
}

}  // namespace

extern "C" {
// system::exit(code)
[[noreturn]] void __wrap__ZN3con8platform6system4exitEi(int code)
{
    write_counters();
    __real__ZN3con8platform6system4exitEi(code);
}
// system::raise_signal(signal): a fault left to the system's default action ends the process.
long __wrap__ZN3con8platform6system12raise_signalEi(int signal)
{
    write_counters();
    return __real__ZN3con8platform6system12raise_signalEi(signal);
}
}
