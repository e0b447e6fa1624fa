// Start-up binding, and the routine that runs a program body.
#include <type_traits>

#include "console/console.h"
#include "console/runtime.h"

namespace con {

Stream input, output, detail::report_stream, detail::error_stream;

// A stream holds its platform handle as an integer of the same type, so that the handle type stays
// out of a program body's reach.
static_assert(std::is_same_v<platform::Handle, decltype(detail::StreamState::handle)>);

namespace {

using detail::Direction;

void bind(Stream& stream, platform::Handle handle, Direction direction)
{
    detail::StreamState& s = detail::state(stream);
    s.handle = handle;
    s.direction = direction;
    s.held = 0;
    s.ended = false;
    if (direction == Direction::input) s.set_input(0);
    else s.set_not_input();
}

}  // namespace

void startup(const platform::Frame& chain_end)
{
    start_errors(chain_end);
    auto in = platform::standard_handle(platform::Standard::input);
    auto out = platform::standard_handle(platform::Standard::output);
    auto err = platform::standard_handle(platform::Standard::error);
    bind(input, in, Direction::input);
    bind(output, out, Direction::output);
    bind(detail::report_stream, out, Direction::output);
    // Nothing writes the error stream; it is bound because the designed start-up binds all three
    // standard handles (on Windows it asks for each). On POSIX binding it costs no system call.
    bind(detail::error_stream, err, Direction::output);
}

void run(void (*body)())
{
    startup(platform::current_frame());  // this routine's frame: chains of callers end here
    body();
    program_end();
}

}  // namespace con
