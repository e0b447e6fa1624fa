// The output side: items into a stream's buffer, and the write-out that empties it.
#include <charconv>
#include <cstring>

#include "console/console.h"
#include "console/errors.h"
#include "console/platform.h"

namespace con {

namespace detail {

namespace {

// Empties an output stream's buffer: the rest is handed over again while each call takes bytes.
// Bytes not written are dropped; a short write replaces whatever error the failing call gave.
void write_out(StreamState& s)
{
    std::int32_t written = 0;
    platform::Transfer t;
    do {
        t = platform::write(s.handle, s.buffer + written, s.held - written);
        written += t.count;
    } while (t.error == 0 && t.count > 0 && written < s.held);
    if (t.error != 0) pending_io_error = error::from_platform(t.error);
    if (written != s.held) pending_io_error = error::write_short;
    s.held = 0;
}

// Bytes into the buffer; a full buffer goes out only when more bytes arrive.
void put(StreamState& s, const std::uint8_t* bytes, std::int32_t n)
{
    for (std::int32_t free = StreamState::buffer_size - s.held; n > free;
         free = StreamState::buffer_size - s.held) {
        std::memcpy(s.buffer + s.held, bytes, static_cast<std::size_t>(free));
        s.held = StreamState::buffer_size;
        bytes += free;
        n -= free;
        write_out(s);
    }
    std::memcpy(s.buffer + s.held, bytes, static_cast<std::size_t>(n));
    s.held += n;
}

void put_blanks(StreamState& s, std::int32_t n)
{
    static constexpr std::uint8_t blanks[16]
        = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (; n > 0; n -= 16) put(s, blanks, n < 16 ? n : 16);
}

}  // namespace

namespace slow_path {

void write_text(StreamState& s, std::int32_t width, std::string_view text)
{
    if (!ready(s, Direction::output)) return;
    auto length = static_cast<std::int32_t>(text.size());
    if (width > length) put_blanks(s, width - length);
    put(s, reinterpret_cast<const std::uint8_t*>(text.data()), length);
}

void write_character(StreamState& s, std::int32_t width, char c)
{
    if (!ready(s, Direction::output)) return;
    if (width > 1) put_blanks(s, width - 1);
    // Written out at 255 bytes already, not only at 256: the rule the designed runtime follows
    // for single characters, and one the write counts of callers may rely on.
    if (s.held + 1 >= StreamState::buffer_size) write_out(s);
    s.buffer[s.held++] = static_cast<std::uint8_t>(c);
}

}  // namespace slow_path

}  // namespace detail

// At most 11 bytes: "-2147483648". Where they surely fit, the digits go straight into the buffer.
void write_integer(Stream& stream, std::int32_t width, std::int32_t value)
{
    using namespace detail;
    StreamState& s = state(stream);
    constexpr std::size_t longest = 11;
    if (auto* to = reinterpret_cast<char*>(width <= 0 ? room(s, longest) : nullptr)) {
        s.held += static_cast<std::int32_t>(std::to_chars(to, to + longest, value).ptr - to);
        return;
    }
    if (pending_io_error != 0) return;
    char digits[longest];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    slow_path::write_text(s, width, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Deliberately blind to a pending error: after a failure mid-statement it still tries to write
// out what the buffer holds, and the statement's check reports the first error.
void end_write(Stream& stream)
{
    using namespace detail;
    StreamState& s = state(stream);
    if (s.direction == Direction::output) write_out(s);
}

void end_line(Stream& stream)
{
    using namespace detail;
    StreamState& s = state(stream);
    if (!ready(s, Direction::output)) return;
    static constexpr std::uint8_t crlf[2] = {'\r', '\n'};
    put(s, crlf, 2);
    write_out(s);
}

}  // namespace con
