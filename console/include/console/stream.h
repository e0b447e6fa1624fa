// A bound standard stream with its 256-byte buffer.
#pragma once
#include <cstdint>

#include "console/errors.h"

namespace con {

class Stream;

// The runtime's own: program bodies never name what is in here.
namespace detail {

enum class Direction : std::uint8_t { closed, input, output };

// The pending input/output error: 0 is none; while set, every stream operation does nothing.
extern std::uint16_t pending_io_error;

struct StreamState {
    static constexpr std::int32_t buffer_size = 256;

    std::intptr_t handle;  // the platform's handle (platform::Handle), out of a body's reach
    Direction direction;
    std::int32_t held;      // output: the bytes buffer[0, held) wait for the write-out
    std::int32_t read_end;  // input: the last refill's bytes are buffer[0, read_end)
    std::int32_t position;  // input: the next unread byte; any other direction: buffer_size
    // input: the last refill delivered nothing, the end of input or an empty message, which ends
    // the line; no refill reads again until the statement's discard line has ended it.
    bool ended;
    // The buffer's bytes, and two more for the guard: a zero byte right after the last valid
    // input byte, so that the inline scans of read integer and discard line stop there without
    // counting (a zero byte in the input stops them too, and the full operation takes over).
    // The last byte lets a scan look one byte past the guard.
    std::uint8_t buffer[buffer_size + 2];

    // The only places that set read_end and the guard (reads move position within the bytes).
    // A stream open for input holds the bytes of its last refill, with the guard after them; any
    // other stream keeps its position on the guard at buffer_size, which output never writes (it
    // writes buffer[0, buffer_size) only), so that the inline reads always leave it to the full
    // operations.
    void set_input(std::int32_t end)
    {
        read_end = end;
        position = 0;
        buffer[end] = 0;
    }
    void set_not_input()
    {
        read_end = 0;
        position = buffer_size;
        buffer[buffer_size] = 0;
    }
};

constexpr StreamState& state(Stream& s);
constexpr const StreamState& state(const Stream& s);

// The report stream (standard output, as the output stream) and the error stream (standard
// error, never written).
extern Stream report_stream, error_stream;

// True when an operation may go on with the stream in the direction it needs. While an error is
// pending nothing happens; a stream in another direction makes its reason pending: 103 closed,
// 104 not open for input, 105 not open for output.
inline bool ready(const StreamState& s, Direction needed)
{
    if (pending_io_error != 0) return false;
    if (s.direction == needed) return true;
    pending_io_error = s.direction == Direction::closed ? error::closed
        : needed == Direction::input                    ? error::not_input
                                                        : error::not_output;
    return false;
}

}  // namespace detail

// A standard stream as a program body holds it: handed to the operations, nothing in it to name.
class Stream {
    detail::StreamState state_;
    friend constexpr detail::StreamState& detail::state(Stream& s);
    friend constexpr const detail::StreamState& detail::state(const Stream& s);
};

extern Stream input, output;

namespace detail {
constexpr StreamState& state(Stream& s) { return s.state_; }
constexpr const StreamState& state(const Stream& s) { return s.state_; }
}  // namespace detail

}  // namespace con
