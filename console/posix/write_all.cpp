// Writing until all is sent, over the one-write descriptor call: the one loop of its kind.
#include "console/posix/descriptor.h"

namespace con::platform::descriptor {

Transfer write_all(int fd, const std::uint8_t* buf, std::int32_t size)
{
    Transfer t{0, 0};
    std::int32_t sent = 0;
    while (sent < size && (t = write(fd, buf + sent, size - sent)).error == 0 && t.count > 0) sent += t.count;
    return {sent, t.error};
}

}  // namespace con::platform::descriptor
