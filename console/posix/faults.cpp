// Processor faults on POSIX: signal handlers on an alternate stack turn them into run-time errors.
#include <csignal>
#include <cstdint>
#include <ucontext.h>

#include "console/errors.h"
#include "console/platform.h"
#include "console/posix/system.h"

namespace con::platform {

namespace {

constexpr int fault_signals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP};
constexpr int fault_count = sizeof fault_signals / sizeof fault_signals[0];

// Removing the handler only clears this flag: the handler then hands the signal to the
// default action, which costs no system calls at exit.
volatile sig_atomic_t installed;
FaultSink sink;
const Frame* chain_end;  // the routine that runs the body: the program's stack ends at its frame

alignas(16) char alternate_stack[64 * 1024];

// The registers at the fault, and on x86 the processor's trap number.
struct Machine {
    std::uintptr_t pc, frame, sp;
    long trap;
};

// 32-bit x86's own checks, which Linux delivers as SIGSEGV: bound's index outside its pair (#BR)
// and into's overflow (#OF). The trap number tells them from an access violation.
constexpr long x86_overflow_trap = 4, x86_bound_trap = 5;

Machine machine_of(const void* context)
{
    const auto& m = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return {static_cast<std::uintptr_t>(m.gregs[REG_RIP]), static_cast<std::uintptr_t>(m.gregs[REG_RBP]),
            static_cast<std::uintptr_t>(m.gregs[REG_RSP]), m.gregs[REG_TRAPNO]};
#elif defined(__i386__)
    return {static_cast<std::uintptr_t>(m.gregs[REG_EIP]), static_cast<std::uintptr_t>(m.gregs[REG_EBP]),
            static_cast<std::uintptr_t>(m.gregs[REG_ESP]), m.gregs[REG_TRAPNO]};
#elif defined(__aarch64__)
    return {m.pc, m.regs[29], m.sp, 0};
#elif defined(__arm__)
    return {m.arm_pc, m.arm_fp, m.arm_sp, 0};
#elif defined(__s390x__)
    return {m.psw.addr, m.gregs[11], m.gregs[15], 0};
#elif defined(__powerpc64__)
    constexpr int next_instruction = 32;  // the kernel's register set: r0..r31, then nip
    return {m.gp_regs[next_instruction], m.gp_regs[31], m.gp_regs[1], 0};
#else
#error "no fault context for this processor"
#endif
}

// An access just below the stack pointer, or between it and the top of the stack, can only
// have hit the stack's guard region: the stack has overflowed.
bool in_stack_guard(std::uintptr_t address, std::uintptr_t sp)
{
    constexpr std::uintptr_t reach = std::uintptr_t{64} * 1024;
    return address + reach >= sp && address < chain_end->fp;
}

// The run-time error for a fault, or 0 to leave it to the default action.
std::uint16_t error_code(int signal, const siginfo_t& info, const Machine& m)
{
    if (info.si_code <= 0) return 0;  // sent by a process, not raised by an instruction
    switch (signal) {
    case SIGFPE:
        switch (info.si_code) {
        case FPE_INTDIV:
        case FPE_FLTDIV: return error::division_by_zero;
        case FPE_FLTSUB: return error::bounds_fault;
        case FPE_FLTOVF: return error::float_overflow;
        case FPE_FLTUND: return error::float_underflow;
        case FPE_FLTINV: return error::float_invalid;
        case FPE_INTOVF: return error::integer_overflow_fault;
        default: return 0;
        }
    case SIGSEGV: {
        if (m.trap == x86_bound_trap) return error::bounds_fault;
        if (m.trap == x86_overflow_trap) return error::integer_overflow_fault;
        bool overflow = in_stack_guard(reinterpret_cast<std::uintptr_t>(info.si_addr), m.sp);
        return overflow ? error::stack_overflow : error::access_violation;
    }
    case SIGBUS:
    case SIGILL:
    case SIGTRAP: return error::other_fault;
    default: return 0;
    }
}

void on_fault(int signal, siginfo_t* info, void* context)
{
    Machine m = machine_of(context);
    std::uint16_t code = installed ? error_code(signal, *info, m) : 0;
    if (code == 0 || m.frame == 0) {
        system::default_signal(signal);
        system::raise_signal(signal);  // delivered with the default action once this handler returns
        return;
    }
    sink(code, {m.pc, m.sp, m.frame});
}

}  // namespace

// Also ignores two signals that would kill the process for a failed write: broken pipe (a reader
// that has gone) and file-size limit. The write then fails, and the statement reports 101.
void install_fault_handler(FaultSink to, const Frame& end)
{
    sink = to;
    chain_end = &end;
    system::use_alternate_stack(alternate_stack, sizeof alternate_stack);
    for (int s : fault_signals) system::catch_signal(s, on_fault);
    installed = 1;
    // A parent may have blocked them: a blocked fault signal kills without running the handler.
    system::unblock_signals(fault_signals, fault_count);
    system::ignore_signal(SIGPIPE);
    system::ignore_signal(SIGXFSZ);
}

void remove_fault_handler() { installed = 0; }

}  // namespace con::platform
