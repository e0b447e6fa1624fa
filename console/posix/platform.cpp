// The platform seam on POSIX: file descriptors 0, 1 and 2. Each standard descriptor's kind and
// route are found once: straight to the descriptor, a whole message at a time from a socket that
// keeps message boundaries, or through the UTF-8 bridge of a terminal. Standard input and output
// are described when their streams are bound; standard error, which the programs never write, on
// its first use, so that a run pays nothing for it.
#include <sys/stat.h>

#include "console/platform.h"
#include "console/posix/descriptor.h"
#include "console/posix/system.h"
#include "console/posix/terminal.h"

// The linker's name for where the executable starts.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" char __executable_start[];

namespace con::platform {

namespace {

// unknown: standard error, until its first use.
enum class Route : std::uint8_t { bytes, messages, utf8_terminal, unknown };

struct Descriptor {
    Kind kind = Kind::file;
    Route route = Route::bytes;
};

Descriptor standard[3];

void describe(int fd)
{
    long type = system::file_type(fd);
    Kind kind = descriptor::kind_of(type);
    Route route = kind == Kind::character_device && terminal::speaks_utf8(fd) ? Route::utf8_terminal
        : type == S_IFSOCK && system::keeps_messages(fd)                      ? Route::messages
                                                                              : Route::bytes;
    standard[fd] = {kind, route};
}

[[gnu::noinline, gnu::cold]] const Descriptor& described_late(int fd)
{
    describe(fd);
    return standard[fd];
}

// Standard error, described by its first use (off the path of input and output, which binding has
// described).
const Descriptor& standard_error()
{
    return standard[2].route != Route::unknown ? standard[2] : described_late(2);
}

Route route_of(int fd)
{
    if (fd == 0 || fd == 1) return standard[fd].route;
    return fd == 2 ? standard_error().route : Route::bytes;
}

}  // namespace

Handle standard_handle(Standard which)
{
    int fd = static_cast<int>(which);
    if (which == Standard::error) standard[fd].route = Route::unknown;
    else describe(fd);
    return fd;
}

// A descriptor's kind cannot change while it is open, and only this process could reopen a
// standard one: the kind found at binding stands, and a refill asks the kernel nothing. (The
// Windows side asks at every refill, as the system was designed to.)
Kind kind(Handle h)
{
    int fd = static_cast<int>(h);
    if (fd == 0 || fd == 1) return standard[fd].kind;
    return fd == 2 ? standard_error().kind : descriptor::kind_of(system::file_type(fd));
}

Transfer read(Handle h, std::uint8_t* buf, std::int32_t size)
{
    int fd = static_cast<int>(h);
    Route r = route_of(fd);
    if (r == Route::bytes) return descriptor::read(fd, buf, size);
    if (r == Route::messages) return descriptor::read_message(fd, buf, size);
    return terminal::read(fd, buf, size);
}

Transfer write(Handle h, const std::uint8_t* buf, std::int32_t size)
{
    int fd = static_cast<int>(h);
    return route_of(fd) == Route::utf8_terminal ? terminal::write(fd, buf, size)
                                                : descriptor::write(fd, buf, size);
}

// The link-time address: the executable's load offset taken off, so that a position-independent
// build prints the same figures from run to run, and addr2line takes them as they stand.
std::uint32_t report_address(std::uintptr_t code)
{
#if defined(__PIE__) || defined(__pie__)
    code -= reinterpret_cast<std::uintptr_t>(__executable_start);
#endif
    return static_cast<std::uint32_t>(code);
}

[[noreturn]] void exit_process(std::uint32_t code) { system::exit(static_cast<int>(code)); }

}  // namespace con::platform
