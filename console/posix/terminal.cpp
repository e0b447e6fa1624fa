// A terminal whose character set is UTF-8 shows code page 852 text when the bytes are converted:
// out to UTF-8 as they are written, and typed UTF-8 back into the code page as it is read.
// Files, pipes and other devices get the bytes exactly.
#include <unistd.h>

#include "console/posix/terminal.h"

#include "console/posix/codepage.h"
#include "console/posix/descriptor.h"
#include "console/posix/locale.h"
#include "console/posix/system.h"

namespace con::platform::terminal {

namespace {

codepage::Decoder decoder;  // standard input is the one descriptor read

// Whether the locale gives a terminal UTF-8. Read once.
bool utf8_locale()
{
    static int utf8 = -1;
    if (utf8 < 0) {
        utf8 = locale::terminal_utf8(locale::ctype_locale(environ));
    }
    return utf8 != 0;
}

}  // namespace

bool speaks_utf8(int fd) { return system::is_terminal(fd) && utf8_locale(); }

Transfer write(int fd, const std::uint8_t* buf, std::int32_t size)
{
    std::int32_t done = 0;
    do {
        std::int32_t chunk = size - done < 256 ? size - done : 256;
        std::uint8_t out[3 * 256];
        std::int32_t ends[256];  // where each byte's character ends in out
        std::int32_t n = 0;
        for (std::int32_t i = 0; i < chunk; ++i)
            ends[i] = n += static_cast<std::int32_t>(codepage::encode(buf[done + i], out + n));

        // A character cut by a short write would be sent again whole by the next call: the
        // converted chunk goes out all at once, or the call ends at the last whole character.
        Transfer t = descriptor::write_all(fd, out, n);
        if (t.count < n) {
            for (std::int32_t i = 0; i < chunk && ends[i] <= t.count; ++i) ++done;
            return {done, t.error};
        }
        done += chunk;
    } while (done < size);
    return {done, 0};
}

Transfer read(int fd, std::uint8_t* buf, std::int32_t size)
{
    for (;;) {
        std::uint8_t raw[256];
        auto room = size - static_cast<std::int32_t>(decoder.pending());
        Transfer t = descriptor::read(fd, raw, room < 256 ? room : 256);
        if (t.error != 0) return t;
        if (t.count == 0) return {static_cast<std::int32_t>(decoder.finish(buf)), 0};
        auto n = decoder.decode(raw, static_cast<std::size_t>(t.count), buf);
        if (n > 0) return {static_cast<std::int32_t>(n), 0};
    }
}

}  // namespace con::platform::terminal
