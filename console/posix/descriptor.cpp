#include "console/posix/descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
[[gnu::always_inline]] inline Transfer transfer(int fd, short ready, Call call)
{
    for (;;) {
        long n = call();
        if (n >= 0) return {static_cast<std::int32_t>(n), 0};
        if (n == -EAGAIN || n == -EWOULDBLOCK) {
            // A non-blocking descriptor: wait for it. Where waiting is impossible the transfer
            // fails; it never tries again at once, which would spin.
            long waited = system::wait_until_ready(fd, ready);
            if (waited < 0 && waited != -EINTR) return {0, error_number(static_cast<int>(-waited))};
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

namespace {

// What is left of the last message taken into the spill buffer: bytes [start, end).
struct Spill {
    static constexpr std::int32_t capacity = 64 * 1024;
    std::uint8_t bytes[capacity];
    std::int32_t start, end;
} spill;

}  // namespace

// The message is taken in one call, which also tells its true length: a message longer than the
// spill buffer has lost its tail, and says so. (Asking the length first and reading after would
// let another reader of the same socket take the message in between.)
Transfer read_message(int fd, std::uint8_t* buf, std::int32_t size)
{
    if (spill.start == spill.end) {
        auto capacity = static_cast<std::size_t>(Spill::capacity);
        Transfer t = transfer(fd, POLLIN, [&] { return system::receive_message(fd, spill.bytes, capacity); });
        if (t.error != 0 || t.count == 0) return t;  // failed, or the end (or an empty message)
        if (t.count > Spill::capacity) return {0, error_more_data};
        spill.start = 0;
        spill.end = t.count;
    }
    std::int32_t n = std::min(size, spill.end - spill.start);
    std::memcpy(buf, spill.bytes + spill.start, static_cast<std::size_t>(n));
    spill.start += n;
    return {n, 0};
}

}  // namespace con::platform::descriptor
