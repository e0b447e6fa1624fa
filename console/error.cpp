// The pending input/output error, the checks, and raising a run-time error.
#include "console/console.h"
#include "console/errors.h"
#include "console/runtime.h"

namespace con {

std::uint16_t detail::pending_io_error;

namespace {

platform::Frame chain_end;  // the frame of the routine that runs the program body

// A check reports the statement that called it: the address it returns to, in its caller's frame.
[[noreturn, gnu::always_inline]] inline void raise_in_caller(std::uint16_t code)
{
    platform::Frame f = platform::current_frame();
    platform::caller(f, chain_end);
    raise_error(code, f);
}

}  // namespace

[[gnu::noinline]] void detail::raise_io_error()
{
    std::uint16_t code = pending_io_error;
    pending_io_error = 0;
    raise_in_caller(code);
}

[[gnu::noinline]] void detail::raise_range_error() { raise_in_caller(error::range); }

[[gnu::noinline]] void detail::raise_overflow_error() { raise_in_caller(error::overflow); }

[[gnu::noinline]] void detail::raise_division_error() { raise_in_caller(error::division_by_zero); }

void start_errors(const platform::Frame& end)
{
    chain_end = end;
    detail::pending_io_error = 0;
    platform::install_fault_handler(raise_error, chain_end);
}

void raise_error(std::uint16_t code, const platform::Frame& at) { terminate({code, at}); }

void terminate(const RunTimeError& e)
{
    if (e.code != 0) write_report(e, chain_end);
    platform::remove_fault_handler();
    platform::exit_process(e.code);
}

void program_end() { terminate({0, {}}); }

}  // namespace con
