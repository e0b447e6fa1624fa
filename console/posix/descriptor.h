// Calls on a file descriptor, above the system calls, each returning the designed
// platform's error number instead of setting errno.
#pragma once
#include <cstdint>
#include <sys/stat.h>

#include "console/platform.h"

namespace con::platform::descriptor {

// One read or write: retried when interrupted, waited for when the descriptor is non-blocking.
Transfer read(int fd, std::uint8_t* buf, std::int32_t size);
Transfer write(int fd, const std::uint8_t* buf, std::int32_t size);

// All of the bytes, over as many writes as it takes: fewer only where a write failed (its error)
// or took nothing.
Transfer write_all(int fd, const std::uint8_t* buf, std::int32_t size);

// A read from a socket that keeps message boundaries, where a read shorter than the message
// would drop the message's tail. Each message is taken whole into a spill buffer of 64 KiB and
// handed out over as many reads as it takes. A message longer than the spill buffer fails the
// read with 234 (more data).
Transfer read_message(int fd, std::uint8_t* buf, std::int32_t size);

// The platform error of a message that does not fit (the designed platform's "more data").
inline constexpr std::uint32_t error_more_data = 234;

// What a descriptor of this file type (system::file_type) leads to; a descriptor that cannot be
// asked counts as a file.
constexpr Kind kind_of(long type)
{
    if (type == S_IFCHR) return Kind::character_device;
    if (type == S_IFIFO || type == S_IFSOCK) return Kind::pipe;
    return Kind::file;
}

}  // namespace con::platform::descriptor
