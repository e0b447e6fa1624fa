// The common case of write text, write character, read integer and discard line, inline, and the
// slow paths that take every other case. Included at the foot of console.h; nothing else
// includes it.
//
// The inline reads rest on one invariant, kept by StreamState::set_input and set_not_input
// (stream.h): the byte after the last valid input byte is a zero guard, and a stream not open
// for input shows only that guard. So the scans stop without counting and never run past what
// the last refill delivered.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/byte_class.h"
#include "console/stream.h"

namespace con {

namespace detail {

// Where the inline operations send what they do not handle: a write-out, a width, a refill, a
// sign or base, a longer token, a pending error, a stream in the wrong direction. Each starts
// from the state the inline operation found.
namespace slow_path {
void write_text(StreamState& s, std::int32_t width, std::string_view text);
void write_character(StreamState& s, std::int32_t width, char c);
std::int32_t read_integer(StreamState& s);
void discard_line(StreamState& s);
}  // namespace slow_path

// Where n more bytes go in the buffer of an output stream with no error pending, or null.
[[gnu::always_inline]] inline std::uint8_t* room(StreamState& s, std::size_t n)
{
    auto held = static_cast<std::uint32_t>(s.held);  // 0..256 on an output stream
    bool fits = held <= StreamState::buffer_size && n <= StreamState::buffer_size - held;
    bool ready = s.direction == Direction::output && pending_io_error == 0;
    return fits && ready ? s.buffer + held : nullptr;
}

}  // namespace detail

// Inline: an item with no width that fits in the buffer.
[[gnu::always_inline]] inline void write_text(Stream& stream, std::int32_t width, std::string_view text)
{
    using namespace detail;
    StreamState& s = state(stream);
    std::uint8_t* to = width <= 0 ? room(s, text.size()) : nullptr;
    if (to == nullptr) return slow_path::write_text(s, width, text);
    std::memcpy(to, text.data(), text.size());
    s.held += static_cast<std::int32_t>(text.size());
}

// A character is written out at 255 bytes already: it needs room for two.
[[gnu::always_inline]] inline void write_character(Stream& stream, std::int32_t width, char c)
{
    using namespace detail;
    StreamState& s = state(stream);
    std::uint8_t* to = width <= 1 ? room(s, 2) : nullptr;
    if (to == nullptr) return slow_path::write_character(s, width, c);
    *to = static_cast<std::uint8_t>(c);
    ++s.held;
}

// Inline: separators, then a token of one or two decimal digits with a separator after it, all
// in the buffer. The guard, being no digit and no separator, ends every scan.
[[gnu::always_inline]] inline std::int32_t read_integer(Stream& stream)
{
    using namespace detail;
    StreamState& s = state(stream);
    const auto& of = byte_class::table.of;
    const std::uint8_t* b = s.buffer;
    std::int32_t i = s.position;
    std::uint32_t c = of[b[i]];
    while (c == byte_class::separator) c = of[b[++i]];
    if (c <= 9) {
        std::uint32_t value = c;
        c = of[b[i + 1]];
        if (c <= 9) {
            value = value * 10 + c;
            ++i;
            c = of[b[i + 1]];
        }
        if (c == byte_class::separator && pending_io_error == 0) {
            s.position = i + 1;  // the separator after the token stays unread
            return static_cast<std::int32_t>(value);
        }
    }
    return slow_path::read_integer(s);
}

// Inline: a line end (CR LF, or LF) at the position. A CR that is the last valid byte meets the
// guard, not LF, and goes to the slow path, which looks for its LF in the next refill.
[[gnu::always_inline]] inline void discard_line(Stream& stream)
{
    using namespace detail;
    StreamState& s = state(stream);
    const std::uint8_t* p = s.buffer + s.position;
    std::uint8_t crlf[2] = {'\r', '\n'};
    std::int32_t length = std::memcmp(p, crlf, 2) == 0 ? 2 : p[0] == '\n';
    if (length != 0 && pending_io_error == 0) return void(s.position += length);
    slow_path::discard_line(s);
}

}  // namespace con
