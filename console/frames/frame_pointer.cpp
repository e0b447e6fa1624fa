// The chain of calls where every routine keeps a frame pointer (x86 and x86-64 with frame
// pointers kept; 64-bit ARM, whose frame records x29 points at; 32-bit ARM in ARM state with the
// procedure call standard's full frames), or a back chain (IBM Z built with it, and 64-bit POWER,
// where the frame pointer is the stack pointer that the routine's frame begins at). Each frame
// pointer points into a record that leads to the caller's frame pointer and the return address;
// the caller's stack pointer is where the record ends.
#include "console/platform.h"

namespace con::platform {

namespace {

#if defined(__s390x__) || defined(__powerpc64__)
// The record is the routine's frame, which begins with the back chain: the caller's frame, also
// its stack pointer. A routine saves its return address into its caller's frame, at a slot the
// ABI fixes: r14's in IBM Z's register save area, the link register's doubleword on POWER.
constexpr bool back_chain = true;
#if defined(__s390x__)
constexpr int return_slot = 14;
#else
constexpr int return_slot = 2;
#endif
#elif defined(__arm__)
// r11 points at the saved pc, the highest of {fp, sp, lr, pc}: the return address below it, the
// caller's frame pointer three below.
constexpr bool back_chain = false;
constexpr int return_slot = -1, caller_fp_slot = -3, record_end = 1;
#else
// The caller's frame pointer at the frame pointer, the return address above it.
constexpr bool back_chain = false;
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
#if defined(__s390x__) || defined(__powerpc64__)
    const auto* caller = reinterpret_cast<const std::uintptr_t*>(record[0]);
    return {code_address(caller[return_slot]), record[0], record[0]};
#else
    return {code_address(record[return_slot]), reinterpret_cast<std::uintptr_t>(record + record_end),
            record[caller_fp_slot]};
#endif
}

}  // namespace

[[gnu::noinline]] Frame current_frame()
{
#if defined(__s390x__)
    // IBM Z's frame address is where this routine's frame ends: its caller's frame.
    auto callers = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#elif defined(__powerpc64__)
    // POWER's is this routine's own frame, which begins with the back chain.
    auto callers = *static_cast<const std::uintptr_t*>(__builtin_frame_address(0));
#endif
#if defined(__s390x__) || defined(__powerpc64__)
    // A leaf, this routine may keep its return address in a register, saved nowhere.
    return {reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)), callers, callers};
#else
    return frame_at(static_cast<const std::uintptr_t*>(__builtin_frame_address(0)));
#endif
}

// A frame lies at or above its stack pointer, so each step goes up the stack; a zero frame, or the
// frame where the chain ends, ends it. Where the return address lies in the caller's frame, that
// frame is checked before it is read: above this one, and not beyond the end.
bool caller(Frame& f, const Frame& end)
{
    if (f.fp == 0 || f.fp < f.sp || f.fp >= end.fp) return false;
    const auto* record = reinterpret_cast<const std::uintptr_t*>(f.fp);
    if (back_chain && (record[0] <= f.fp || record[0] > end.fp)) return false;
    f = frame_at(record);
    return true;
}

}  // namespace con::platform
