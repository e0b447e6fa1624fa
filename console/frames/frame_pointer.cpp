// The chain of calls where every routine keeps a frame pointer (x86 and x86-64 with frame
// pointers kept; 64-bit ARM, whose frame records x29 points at; 32-bit ARM in ARM state with the
// procedure call standard's full frames). Each frame pointer points into a record that holds the
// caller's frame pointer and the return address; the caller's stack pointer is where the record
// ends.
#include "console/platform.h"

namespace con::platform {

namespace {

#if defined(__arm__)
// r11 points at the saved pc, the highest of {fp, sp, lr, pc}: the return address below it, the
// caller's frame pointer three below.
constexpr int return_slot = -1, caller_fp_slot = -3, record_end = 1;
#else
// The caller's frame pointer at the frame pointer, the return address above it.
constexpr int return_slot = 1, caller_fp_slot = 0, record_end = 2;
#endif

// A return address as the call left it. On 64-bit ARM with pointer authentication it was signed
// before it was saved: its upper bits hold the signature, which xpaclri strips (on a processor
// without it, the instruction does nothing).
std::uintptr_t code_address(std::uintptr_t saved)
{
#if defined(__aarch64__)
    register std::uintptr_t lr asm("x30") = saved;
    asm("hint #7" : "+r"(lr));  // xpaclri
    return lr;
#else
    return saved;
#endif
}

Frame frame_at(const std::uintptr_t* record)
{
    return {code_address(record[return_slot]), reinterpret_cast<std::uintptr_t>(record + record_end),
            record[caller_fp_slot]};
}

}  // namespace

[[gnu::noinline]] Frame current_frame()
{
    return frame_at(static_cast<const std::uintptr_t*>(__builtin_frame_address(0)));
}

// A frame lies at or above its stack pointer, so each step goes up the stack; a zero frame, or the
// frame where the chain ends, ends it.
bool caller(Frame& f, const Frame& end)
{
    if (f.fp == 0 || f.fp < f.sp || f.fp >= end.fp) return false;
    f = frame_at(reinterpret_cast<const std::uintptr_t*>(f.fp));
    return true;
}

}  // namespace con::platform
