// The platform seam on POSIX: file descriptors 0, 1 and 2. Each standard descriptor's route is
// decided once, at its first transfer: straight to the descriptor, a whole message at a time
// from a socket that keeps message boundaries, or through the UTF-8 bridge of a terminal.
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

enum class Route : std::uint8_t { undecided, bytes, messages, utf8_terminal };

struct Descriptor {
    Route route = Route::undecided;
    bool maybe_terminal = true;  // false once a kind query found no character device: no isatty
    bool socket = false;         // a kind query found a socket
};

Descriptor standard[3];

Route route(int fd)
{
    if (fd < 0 || fd > 2) return Route::bytes;
    Descriptor& d = standard[fd];
    if (d.route == Route::undecided) {
        if (d.maybe_terminal && terminal::speaks_utf8(fd)) d.route = Route::utf8_terminal;
        else if (d.socket && system::keeps_messages(fd)) d.route = Route::messages;
        else d.route = Route::bytes;
    }
    return d.route;
}

}  // namespace

Handle standard_handle(Standard which) { return static_cast<Handle>(which); }

Kind kind(Handle h)
{
    int fd = static_cast<int>(h);
    long type = system::file_type(fd);
    Kind k = descriptor::kind_of(type);
    if (fd >= 0 && fd <= 2 && standard[fd].route == Route::undecided) {
        standard[fd].maybe_terminal = k == Kind::character_device;
        standard[fd].socket = type == S_IFSOCK;
    }
    return k;
}

Transfer read(Handle h, std::uint8_t* buf, std::int32_t size)
{
    int fd = static_cast<int>(h);
    Route r = route(fd);
    if (r == Route::bytes) return descriptor::read(fd, buf, size);
    if (r == Route::messages) return descriptor::read_message(fd, buf, size);
    return terminal::read(fd, buf, size);
}

Transfer write(Handle h, const std::uint8_t* buf, std::int32_t size)
{
    int fd = static_cast<int>(h);
    return route(fd) == Route::utf8_terminal ? terminal::write(fd, buf, size)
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
