#include "console/posix/descriptor.h"

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>

#include "console/posix/system.h"

namespace con::platform::descriptor {

namespace {

// errno as the designed platform's error number; the platform error mapping takes it from there.
std::uint32_t error_number(int e)
{
    switch (e) {
    case EISDIR: return 1;  // invalid function
    case EACCES:
    case EPERM: return 5;    // access denied
    case EBADF: return 6;    // invalid handle
    case EINVAL: return 87;  // invalid parameter
    case EPIPE: return error_broken_pipe;
    case ENOSPC:
    case EDQUOT: return 112;  // disk full
    default: return 31;       // general failure, EIO among them
    }
}

template <typename Call>
Transfer transfer(int fd, short ready, Call call)
{
    for (;;) {
        long n = call();
        if (n >= 0) return {static_cast<std::int32_t>(n), 0};
        if (n == -EAGAIN || n == -EWOULDBLOCK) {
            system::wait_until_ready(fd, ready);
        } else if (n != -EINTR) {
            return {0, error_number(static_cast<int>(-n))};
        }
    }
}

}  // namespace

Transfer read(int fd, std::uint8_t* buf, std::int32_t size)
{
    return transfer(fd, POLLIN, [&] { return system::read(fd, buf, static_cast<std::size_t>(size)); });
}

Transfer write(int fd, const std::uint8_t* buf, std::int32_t size)
{
    return transfer(fd, POLLOUT, [&] { return system::write(fd, buf, static_cast<std::size_t>(size)); });
}

Kind kind(int fd)
{
    long type = system::file_type(fd);
    if (type == S_IFCHR) return Kind::character_device;
    if (type == S_IFIFO || type == S_IFSOCK) return Kind::pipe;
    return Kind::file;  // a file, or a descriptor that cannot be asked
}

}  // namespace con::platform::descriptor
