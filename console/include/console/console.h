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

// Items of a write statement; width pads with blanks on the left, 0 pads nothing.
inline void write_text(Stream& s, std::int32_t width, std::string_view text);
void write_integer(Stream& s, std::int32_t width, std::int32_t value);
inline void write_character(Stream& s, std::int32_t width, char c);

// The end of a write statement: end_write leaves the line open, end_line adds CR LF.
// Both hand the statement's bytes to the platform before they return.
void end_write(Stream& s);
void end_line(Stream& s);

// Item reads of a read statement; 0 or an empty line when they fail. A line keeps at most
// capacity bytes, and never more than a Text holds.
inline std::int32_t read_integer(Stream& s);
void read_line(Stream& s, Text& line, std::int32_t capacity);
inline void discard_line(Stream& s);

// Checks: each raises a run-time error, reported at the statement that called it.
struct Bounds {
    std::int32_t low, high;
};
inline constexpr Bounds int16_range{-32768, 32767};

namespace detail {
// Raise the pending input/output error, 201, 215 and 200; each reports the address its call
// returns to. They never return, but are not declared so: an instruction must follow their calls, so
// that the address lies in the calling statement. The checks put a trap there, which is never
// reached and tells the compiler that the statement does not go on after a raise.
void raise_io_error();
void raise_range_error();
void raise_overflow_error();
void raise_division_error();
}  // namespace detail

[[gnu::always_inline]] inline void io_check()
{
    if (__builtin_expect(detail::pending_io_error != 0, 0)) detail::raise_io_error(), __builtin_trap();
}

[[gnu::always_inline]] inline std::int32_t range_check(std::int32_t value, Bounds bounds)
{
    if (__builtin_expect(value < bounds.low || value > bounds.high, 0)) {
        detail::raise_range_error(), __builtin_trap();  // a line of its own: addr2line names the raise
    }
    return value;
}

[[gnu::always_inline]] inline void overflow_check() { detail::raise_overflow_error(), __builtin_trap(); }

// A value stored into a 16-bit variable, under the range check.
[[gnu::always_inline]] inline std::int16_t to_int16(std::int32_t value)
{
    return static_cast<std::int16_t>(range_check(value, int16_range));
}

// 32-bit arithmetic on 16-bit values, tested for overflow (215). With 16-bit operands the test
// never fires, and the compiler drops it; a value that leaves the 16-bit range shows as 201 at
// its store.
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
[[gnu::always_inline]] inline std::int32_t multiply(std::int32_t a, std::int32_t b)
{
    std::int32_t product;
    if (__builtin_mul_overflow(a, b, &product)) overflow_check();
    return product;
}

// Division, truncating toward zero. A zero divisor is 200 as the 32-bit x86 processor's own
// division raises it, tested here so that it is 200 on every processor: ARM's division does not
// trap. The one quotient that leaves 32 bits, the smallest value over -1, is 215.
[[gnu::always_inline]] inline std::int32_t divide(std::int32_t a, std::int32_t b)
{
    if (__builtin_expect(b == 0, 0)) detail::raise_division_error(), __builtin_trap();
    if (__builtin_expect(b == -1 && a == INT32_MIN, 0)) overflow_check();
    return a / b;
}

// Binds the standard streams, runs the program body, and ends the program normally.
[[noreturn]] void run(void (*body)());

// Ends the program normally: exit code 0, no report.
[[noreturn]] void program_end();

}  // namespace con

// The common cases of the operations above, done inline.
#include "console/fast_path.h"
