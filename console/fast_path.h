// The common case of write text, write character, read integer and discard line, inline, and the
// slow paths that take every other case. Included at the foot of console.h; nothing else
// includes it.
//
// The inline reads rest on one invariant, kept by Stream::set_input and Stream::set_not_input
// (stream.h): the byte after the last valid input byte is a zero guard, and a stream not open
// for input shows only that guard. So the scans stop without counting and never run past what
// the last refill delivered.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/stream.h"

namespace con {

// Where the inline operations send what they do not handle: a write-out, a width, a refill, a
// sign or base, a longer token, a pending error, a stream in the wrong direction. Each starts
// from the state the inline operation found.
namespace slow_path {
void write_text(Stream& s, std::int32_t width, std::string_view text);
void write_character(Stream& s, std::int32_t width, char c);
std::int32_t read_integer(Stream& s);
void discard_line(Stream& s);
}  // namespace slow_path

// How a byte reads in an integer token: a digit's value 0..15 (0-9, A-F, a-f), a separator
// (blank, tab, CR, LF), or anything else. Decimal digits are the values up to 9.
namespace byte_class {
inline constexpr std::uint8_t separator = 16, other = 17;
inline constexpr struct Table {
    std::uint8_t of[256];
    constexpr Table() : of{}
    {
        for (auto& c : of) c = other;
        for (std::uint8_t d = 0; d < 10; ++d) of['0' + d] = d;
        for (std::uint8_t d = 0; d < 6; ++d) of['A' + d] = of['a' + d] = static_cast<std::uint8_t>(10 + d);
        of[std::uint8_t{' '}] = of[std::uint8_t{'\t'}] = separator;
        of[std::uint8_t{'\r'}] = of[std::uint8_t{'\n'}] = separator;
    }
} table;
}  // namespace byte_class

[[gnu::always_inline]] inline bool is_separator(std::uint8_t b)
{
    return byte_class::table.of[b] == byte_class::separator;
}

// Where n more bytes go in the buffer of an output stream with no error pending, or null.
[[gnu::always_inline]] inline std::uint8_t* room(Stream& s, std::size_t n)
{
    auto held = static_cast<std::uint32_t>(s.held);  // 0..256 on an output stream
    bool fits = held <= Stream::buffer_size && n <= Stream::buffer_size - held;
    bool ready = s.direction == Direction::output && pending_io_error == 0;
    return fits && ready ? s.buffer + held : nullptr;
}

// Inline: an item with no width that fits in the buffer.
[[gnu::always_inline]] inline void write_text(Stream& s, std::int32_t width, std::string_view text)
{
    std::uint8_t* to = width <= 0 ? room(s, text.size()) : nullptr;
    if (to == nullptr) return slow_path::write_text(s, width, text);
    std::memcpy(to, text.data(), text.size());
    s.held += static_cast<std::int32_t>(text.size());
}

// A character is written out at 255 bytes already: it needs room for two.
[[gnu::always_inline]] inline void write_character(Stream& s, std::int32_t width, char c)
{
    std::uint8_t* to = width <= 1 ? room(s, 2) : nullptr;
    if (to == nullptr) return slow_path::write_character(s, width, c);
    *to = static_cast<std::uint8_t>(c);
    ++s.held;
}

// Inline: separators, then a token of one or two decimal digits with a separator after it, all
// in the buffer. The guard, being no digit and no separator, ends every scan.
[[gnu::always_inline]] inline std::int32_t read_integer(Stream& s)
{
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
[[gnu::always_inline]] inline void discard_line(Stream& s)
{
    const std::uint8_t* p = s.buffer + s.position;
    std::uint8_t crlf[2] = {'\r', '\n'};
    std::int32_t length = std::memcmp(p, crlf, 2) == 0 ? 2 : p[0] == '\n';
    if (length != 0 && pending_io_error == 0) return void(s.position += length);
    slow_path::discard_line(s);
}

}  // namespace con
