// The console runtime, as program bodies use it.
//
// A write statement is items, then end_write or end_line, then io_check.
// A read statement is item reads (each integer stored at once under a range check),
// then discard_line, then io_check.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/stream.h"
#include "console/text.h"

namespace con {

// Items of a write statement; width pads with blanks on the left, 0 pads nothing. The common
// case of write_text and write_character is done inline, at the end of this header.
inline void write_text(Stream& s, std::int32_t width, std::string_view text);
void write_integer(Stream& s, std::int32_t width, std::int32_t value);
inline void write_character(Stream& s, std::int32_t width, char c);

// The end of a write statement: end_write leaves the line open, end_line adds CR LF.
// Both hand the statement's bytes to the platform before they return.
void end_write(Stream& s);
void end_line(Stream& s);

// Item reads of a read statement; 0 or an empty line when they fail. The common case of
// read_integer and discard_line is done inline, at the end of this header.
inline std::int32_t read_integer(Stream& s);
void read_line(Stream& s, Text& line, std::int32_t capacity);
inline void discard_line(Stream& s);

// Checks: each raises a run-time error, reported at the statement that called it.
struct Bounds {
    std::int32_t low, high;
};
inline constexpr Bounds int16_range{-32768, 32767};

// Raise the pending input/output error, 201 and 215; each reports the address its call returns
// to. They never return, but are not declared so: an instruction must follow their calls, so
// that the address lies in the calling statement. The checks put a trap there, which is never
// reached and tells the compiler that the statement does not go on after a raise.
void raise_io_error();
void raise_range_error();
void raise_overflow_error();

[[gnu::always_inline]] inline void io_check()
{
    if (__builtin_expect(pending_io_error != 0, 0)) raise_io_error(), __builtin_trap();
}

[[gnu::always_inline]] inline std::int32_t range_check(std::int32_t value, Bounds bounds)
{
    if (__builtin_expect(value < bounds.low || value > bounds.high, 0))
        raise_range_error(), __builtin_trap();
    return value;
}

[[gnu::always_inline]] inline void overflow_check() { raise_overflow_error(), __builtin_trap(); }

// A value stored into a 16-bit variable, under the range check.
[[gnu::always_inline]] inline std::int16_t to_int16(std::int32_t value)
{
    return static_cast<std::int16_t>(range_check(value, int16_range));
}

// 32-bit arithmetic on 16-bit values, tested for overflow.
[[gnu::always_inline]] inline std::int32_t add(std::int32_t a, std::int32_t b)
{
    std::int32_t sum;
    if (__builtin_add_overflow(a, b, &sum)) overflow_check();
    return sum;
}
[[gnu::always_inline]] inline std::int32_t subtract(std::int32_t a, std::int32_t b)
{
    std::int32_t difference;
    if (__builtin_sub_overflow(a, b, &difference)) overflow_check();
    return difference;
}

// Binds the standard streams, runs the program body, and ends the program normally.
[[noreturn]] void run(void (*body)());

// Ends the program normally: exit code 0, no report.
[[noreturn]] void program_end();

// The inline write text and write character: an item with no width that fits in the buffer of an
// output stream, with no error pending. Anything else (a write-out, a width, a pending error, a
// stream not open for output) goes to the full operation.
namespace full {
void write_text(Stream& s, std::int32_t width, std::string_view text);
void write_character(Stream& s, std::int32_t width, char c);
}  // namespace full

// Where n more bytes go in the buffer of an output stream with no error pending, or null.
[[gnu::always_inline]] inline std::uint8_t* room(Stream& s, std::size_t n)
{
    auto held = static_cast<std::uint32_t>(s.count);  // 0..256 on an output stream
    bool fits = held <= Stream::buffer_size && n <= Stream::buffer_size - held;
    bool ready = s.direction == Direction::output && pending_io_error == 0;
    return fits && ready ? s.buffer + held : nullptr;
}

[[gnu::always_inline]] inline void write_text(Stream& s, std::int32_t width, std::string_view text)
{
    std::uint8_t* to = width <= 0 ? room(s, text.size()) : nullptr;
    if (to == nullptr) return full::write_text(s, width, text);
    std::memcpy(to, text.data(), text.size());
    s.count += static_cast<std::int32_t>(text.size());
}

// A character is written out at 255 bytes already: it needs room for two.
[[gnu::always_inline]] inline void write_character(Stream& s, std::int32_t width, char c)
{
    std::uint8_t* to = width <= 1 ? room(s, 2) : nullptr;
    if (to == nullptr) return full::write_character(s, width, c);
    *to = static_cast<std::uint8_t>(c);
    ++s.count;
}

// The inline read integer and discard line: a token of one or two digits with the separator
// after it, or a line end, already in the buffer. Anything else (a refill, a sign or base, a
// longer token, a pending error, a stream not open for input) goes to the full operation, which
// starts from the same place.
namespace full {
std::int32_t read_integer(Stream& s);
void discard_line(Stream& s);
}  // namespace full

// How the inline reads see a byte: a decimal digit's value, a separator, or anything else.
namespace byte_class {
inline constexpr std::uint8_t separator = 10, other = 11;
inline constexpr struct Table {
    std::uint8_t of[256];
    constexpr Table() : of{}
    {
        for (auto& c : of) c = other;
        for (std::uint8_t d = 0; d < 10; ++d) of['0' + d] = d;
        of[std::uint8_t{' '}] = of[std::uint8_t{'\t'}] = separator;
        of[std::uint8_t{'\r'}] = of[std::uint8_t{'\n'}] = separator;
    }
} table;
}  // namespace byte_class

[[gnu::always_inline]] inline bool is_separator(std::uint8_t b)
{
    return byte_class::table.of[b] == byte_class::separator;
}

// The scans stop at the guard byte after the buffer's last valid byte, which is no digit and
// no separator; a stream not open for input shows only a guard byte.
[[gnu::always_inline]] inline std::int32_t read_integer(Stream& s)
{
    const auto& of = byte_class::table.of;
    const std::uint8_t* p = s.buffer + s.position;
    std::uint32_t c = of[*p];
    while (c == byte_class::separator) c = of[*++p];
    if (c <= 9) {
        std::uint32_t value = c;
        c = of[p[1]];
        if (c <= 9) value = value * 10 + c, c = of[*(++p + 1)];
        if (c == byte_class::separator && pending_io_error == 0) {
            s.position = static_cast<std::int32_t>(p + 1 - s.buffer);
            return static_cast<std::int32_t>(value);
        }
    }
    return full::read_integer(s);
}

[[gnu::always_inline]] inline void discard_line(Stream& s)
{
    const std::uint8_t* p = s.buffer + s.position;
    std::uint8_t crlf[2] = {'\r', '\n'};
    std::int32_t length = std::memcmp(p, crlf, 2) == 0 ? 2 : p[0] == '\n';
    if (length != 0 && pending_io_error == 0) return void(s.position += length);
    full::discard_line(s);
}

}  // namespace con
