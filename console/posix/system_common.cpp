// The system calls both routes make through the C library: those of message sockets and of
// waiting on a non-blocking descriptor. They are off the path of an ordinary run, and the select
// fallback needs the C library's descriptor sets anyway.
#include <cerrno>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>

#include "console/posix/system.h"

namespace con::platform::system {
bool keeps_messages(int fd)
{
    int type = 0;
    socklen_t size = sizeof type;
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0
        && (type == SOCK_SEQPACKET || type == SOCK_DGRAM);
}

long receive_message(int fd, void* buf, std::size_t size)
{
    long n = recv(fd, buf, size, MSG_TRUNC);
    return n < 0 ? -errno : n;
}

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
    fd_set* readable = (events & POLLIN) != 0 ? &set : nullptr;
    fd_set* writable = (events & POLLOUT) != 0 ? &set : nullptr;
    return select(fd + 1, readable, writable, nullptr, nullptr) < 0 ? -errno : 0;
}

}  // namespace con::platform::system
