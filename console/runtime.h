// The runtime's own state: start-up, run-time errors, termination.
#pragma once
#include <cstdint>

#include "console/platform.h"

namespace con {

// A run-time error: its code (also the exit code; 0 ends the program normally, with no report),
// and where it is reported to have happened (its pc), where the chain of callers starts.
struct RunTimeError {
    std::uint16_t code;
    platform::Frame frame;
};

// Installs the fault handler, binds the standard streams, clears every error. chain_end is the
// frame of the routine that runs the program body.
void startup(const platform::Frame& chain_end);

// Keeps chain_end, where every chain of callers ends, and hands processor faults to raise_error.
void start_errors(const platform::Frame& chain_end);

// Runs the termination sequence for the error. Also what the platform's fault handler hands a
// fault to, on the faulting thread.
[[noreturn]] void raise_error(std::uint16_t code, const platform::Frame& at);

// Writes the report of an error (code not 0), removes the fault handler, exits with the code.
[[noreturn]] void terminate(const RunTimeError& e);

void write_report(const RunTimeError& e, const platform::Frame& chain_end);

}  // namespace con
