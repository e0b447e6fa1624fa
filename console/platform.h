// The platform seam: everything the runtime asks of the operating system.
// One implementation per platform; nothing above this header knows which.
#pragma once
#include <cstdint>

namespace con::platform {

using Handle = std::intptr_t;

enum class Standard : std::uint8_t { input, output, error };

// What one read or write did: bytes moved, or the platform error number (0: none).
// Error numbers are those of the designed platform (6 invalid handle, 109 broken pipe, ...);
// each implementation translates its own into them.
struct Transfer {
    std::int32_t count;
    std::uint32_t error;
};

inline constexpr std::uint32_t error_broken_pipe = 109;

// What a handle leads to, as far as the runtime cares:
// - a character device (a terminal, /dev/null) delivers one typed line per read;
// - a pipe or socket delivers what its writer has sent so far;
// - a file, or anything else, delivers as much as is asked until it ends.
enum class Kind : std::uint8_t { file, pipe, character_device };

// A standard stream's handle, ready for transfers: called once per stream, when it is bound.
Handle standard_handle(Standard which);
// What the handle leads to now; a query, which changes nothing.
Kind kind(Handle h);
Transfer read(Handle h, std::uint8_t* buf, std::int32_t size);
Transfer write(Handle h, const std::uint8_t* buf, std::int32_t size);

// A code address as the report shows it: 32 bits, the same from run to run.
std::uint32_t report_address(std::uintptr_t code);

// A routine's place in a chain of calls: a code address in it, and its stack and frame pointers there.
struct Frame {
    std::uintptr_t pc, sp, fp;
};

// The frame of the routine that calls this function, at that call.
Frame current_frame();

// Steps from a frame to its caller's, at the address the call returns to; false where the chain
// goes no further: at a zero frame, at a step that would not go up the stack, and at end, the
// frame where chains of callers end.
bool caller(Frame& f, const Frame& end);

// What a processor fault is handed to: its run-time error code and the frame it happened in.
// It does not return.
using FaultSink = void (*)(std::uint16_t code, const Frame& at);

// Until remove_fault_handler, a processor fault goes to sink. chain_end is the frame of the
// routine that runs the program body (as current_frame gives it there): the stack beyond it is
// not the program's. The handler reads it where the caller keeps it, for as long as it is installed.
void install_fault_handler(FaultSink sink, const Frame& chain_end);
void remove_fault_handler();

[[noreturn]] void exit_process(std::uint32_t code);

}  // namespace con::platform
