// The input side: refill, read integer, read line, discard line.
#include <algorithm>
#include <bit>
#include <cstring>

#include "console/byte_class.h"
#include "console/console.h"
#include "console/errors.h"
#include "console/platform.h"

namespace con {

namespace detail {

namespace {

// Where the first CR or LF lies in the buffer from `from` up to `to`, or `to`. Eight bytes at a
// time: a byte equal to c leaves a zero in w ^ c, and (x - ones) & ~x & highs flags the lowest
// zero byte of x exactly (flags above it may be false), so the lowest flag is the first line end.
std::int32_t line_end(const StreamState& s, std::int32_t from, std::int32_t to)
{
    constexpr std::uint64_t ones = 0x0101'0101'0101'0101, highs = ones << 7;
    std::int32_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= to; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.buffer + i, sizeof w);
            std::uint64_t lf = w ^ ones * '\n', cr = w ^ ones * '\r';
            std::uint64_t flags = (((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs;
            if (flags != 0) return i + std::countr_zero(flags) / 8;
        }
    }
    while (i < to && s.buffer[i] != '\r' && s.buffer[i] != '\n') ++i;
    return i;
}

bool empty(const StreamState& s) { return s.position >= s.read_end; }

// Replaces the buffer with the next bytes. A file is read until the buffer is full or input ends;
// a terminal or a pipe gives what one read delivers (a typed line, what the writer has sent), so
// that a caller writing a line at a time gets each answer before it writes the next. A read that
// delivers nothing ends the statement's line: a message socket or pipe delivers the next message
// to the next statement, not to this one's discard line.
void refill(StreamState& s)
{
    if (s.ended) return;
    std::int32_t end = 0;
    platform::Kind kind = platform::kind(s.handle);
    do {
        auto t = platform::read(s.handle, s.buffer + end, StreamState::buffer_size - end);
        if (t.error != 0) {
            // A pipe whose writer has gone has simply ended.
            if (kind == platform::Kind::character_device || t.error != platform::error_broken_pipe)
                pending_io_error = error::from_platform(t.error);
            break;
        }
        if (t.count == 0) break;
        end += t.count;
    } while (kind == platform::Kind::file && end < StreamState::buffer_size);
    s.set_input(end);
    s.ended = end == 0;
}

// Skips separators, empty lines included, refilling as it goes; false at the end of input.
// Endless separators are skipped without end, as a terminal waits for a token.
bool skip_separators(StreamState& s)
{
    for (;;) {
        if (empty(s)) refill(s);
        if (empty(s)) return false;
        while (s.position < s.read_end && byte_class::is_separator(s.buffer[s.position])) ++s.position;
        if (!empty(s)) return true;
    }
}

// An integer token, [+|-] [$ hex | & octal | % binary] digits, converted as it is scanned.
struct Token {
    static constexpr std::int32_t longest = Text::capacity;

    std::uint64_t magnitude = 0;        // never above limit + one digit's step while the token is good
    std::uint32_t limit = 0x7FFF'FFFF;  // decimal covers the signed range, other bases 32 bits
    std::uint32_t base = 10;
    std::int32_t length = 0;  // bytes consumed, at most longest + 1
    enum : std::uint8_t { start, signed_, prefixed, digits } stage = start;
    bool negative = false;
    bool bad = false;

    // A byte that is no digit of the base: a sign or prefix in its place, or a fault.
    void lead(std::uint8_t b)
    {
        if (stage == start && (b == '+' || b == '-')) {
            negative = b == '-';
            if (negative) limit = 0x8000'0000;
            stage = signed_;
            return;
        }
        std::uint32_t prefix_base = b == '$' ? 16 : b == '&' ? 8 : b == '%' ? 2 : 0;
        if (stage <= signed_ && prefix_base != 0) {
            base = prefix_base;
            limit = 0xFFFF'FFFF;
            stage = prefixed;
            return;
        }
        bad = true;
    }

    // Scans from p up to end or the first separator; returns where it stopped.
    const std::uint8_t* scan(const std::uint8_t* p, const std::uint8_t* end)
    {
        for (; p != end; ++p) {
            std::uint32_t d = byte_class::table.of[*p];  // a separator or other is above every base
            if (d < base) {
                magnitude = magnitude * base + d;
                if (magnitude > limit) bad = true, magnitude = 0;
                stage = digits;
            } else if (d == byte_class::separator) {
                break;
            } else {
                lead(*p);
            }
        }
        return p;
    }

    bool valid() const { return !bad && stage == digits && length <= longest; }
    std::int32_t value() const
    {
        auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
};

// The rest of the line, after the inline discard line found no line end at the position. The
// scan for one stops short of the last valid byte, which the step below takes: a CR there
// refills before it looks for its LF.
void skip_line(StreamState& s)
{
    if (empty(s)) refill(s);
    if (empty(s)) return;
    for (;;) {
        s.position = line_end(s, s.position, s.read_end - 1);
        std::uint8_t b = s.buffer[s.position++];
        if (b == '\n') return;
        if (empty(s)) refill(s);
        if (empty(s)) return;
        if (b == '\r') {
            if (s.buffer[s.position] == '\n') ++s.position;
            return;
        }
    }
}

}  // namespace

namespace slow_path {

// One pass: the token is converted while it is scanned in the buffer, and refills continue it.
// Collecting stops at the byte that makes it too long, so endless input ends the read at once.
std::int32_t read_integer(StreamState& s)
{
    if (!ready(s, Direction::input)) return 0;
    if (!skip_separators(s)) {  // the end of input before a token is no number
        pending_io_error = error::bad_number;
        return 0;
    }
    Token t;
    for (;;) {
        std::int32_t start = s.position;
        std::int32_t stop = std::min(s.read_end, start + Token::longest + 1 - t.length);
        s.position = static_cast<std::int32_t>(t.scan(s.buffer + start, s.buffer + stop) - s.buffer);
        t.length += s.position - start;
        if (t.length > Token::longest || !empty(s)) break;
        refill(s);
        if (empty(s)) break;
    }
    if (!t.valid()) {
        pending_io_error = error::bad_number;
        return 0;
    }
    return t.value();
}

// The statement's line ends here, by its line end or by an empty read: the next statement reads on.
void discard_line(StreamState& s)
{
    if (!ready(s, Direction::input)) return;
    skip_line(s);
    s.ended = false;
}

}  // namespace slow_path

}  // namespace detail

void read_line(Stream& stream, Text& line, std::int32_t capacity)
{
    using namespace detail;
    StreamState& s = state(stream);
    line.clear();
    if (!ready(s, Direction::input)) return;
    capacity = std::min(capacity, Text::capacity);  // no byte is consumed that the line cannot keep
    for (;;) {
        if (empty(s)) refill(s);
        if (empty(s)) return;
        std::int32_t start = s.position;
        s.position = line_end(s, start, std::min(s.read_end, start + capacity - line.size()));
        line.append(
            {reinterpret_cast<const char*>(s.buffer + start), static_cast<std::size_t>(s.position - start)});
        if (line.size() >= capacity || !empty(s)) return;
    }
}

}  // namespace con
