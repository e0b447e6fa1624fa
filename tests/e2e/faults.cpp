// A test program on the runtime that causes the processor fault it is asked for:
// 1 integer division by zero, 2 a null pointer written through, 3 the stack overflowed
// by recursion, 4 an illegal instruction; 5 a fault signal that the process sends itself,
// which no instruction raised; 6 a floating-point overflow, 7 underflow, 8 invalid operation
// (0.0 / 0.0), each with its exception unmasked; 9 a breakpoint; 10 a fault signal sent with
// kill, as another process would send it (raise, in 5, sends it to the thread); on 32-bit x86,
// 11 an index outside its bounds pair checked by the processor (bound), 12 an overflow trapped by
// the processor (into); on x86, the x87's own exceptions, each unmasked alone: 13 a division by
// zero, 14 a stack underflow, 15 a denormal operand, 16 an inexact result; 17 a null pointer
// written through with the frame pointer a small address (0x1000), 18 with it below the stack
// pointer, 19 with it zero; 20 a write 64 MiB above the stack; 21 the runtime's checked division
// by zero.
#include <csignal>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "console/console.h"

using namespace con;

namespace {

std::int16_t K;  // the fault asked for
volatile int zero;
int* volatile nowhere;
volatile bool deeper = true;
volatile double huge = 1e308, tiny = 1e-308, nothing = 0.0, result;
volatile double denormal = 1e-310, three = 3.0;
#if defined(__i386__)
volatile std::int32_t bounds_pair[2] = {0, 9}, index = 10, biggest = 0x7fffffff;
#endif

// Floating-point exceptions trap instead of giving infinities, zeros and NaNs: both the SSE
// control register and, on 32-bit x86 where doubles may be computed on the x87, its control word.
void unmask_float_exceptions()
{
#if defined(__x86_64__) || defined(__i386__)
    constexpr unsigned sse_masks = 0x0080 | 0x0200 | 0x0400 | 0x0800;  // invalid, zero divide, over, under
    unsigned csr = 0;
    asm volatile("stmxcsr %0" : "=m"(csr));
    csr &= ~sse_masks;
    asm volatile("ldmxcsr %0" : : "m"(csr));
    constexpr unsigned short x87_masks = 0x01 | 0x04 | 0x08 | 0x10;
    unsigned short cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw = static_cast<unsigned short>(cw & ~x87_masks);
    asm volatile("fldcw %0" : : "m"(cw));
#endif
}

#if defined(__x86_64__) || defined(__i386__)
// The x87's exceptions in `masks` trap, the others stay masked (the x87 alone: no SSE).
void unmask_x87(unsigned short masks)
{
    unsigned short cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw = static_cast<unsigned short>((cw | 0x3F) & ~masks);
    asm volatile("fldcw %0" : : "m"(cw));
}
#endif

// A null pointer written through, with the frame pointer set to `frame`, or, when below_sp, to the
// stack pointer less 256, where a frame is made that a walk taking it would report (a return
// address, then the end of the chain): the fault's frame as a damaged chain would leave it. The
// frame pointer is saved first; the write does not return.
[[gnu::noinline]] void fault_with_frame(std::uintptr_t frame, bool below_sp)
{
#if defined(__x86_64__)
    asm volatile("push %%rbp\n\tmov %0, %%rbp\n\ttest %1, %1\n\tjz 1f\n\tlea -256(%%rsp), %%rbp\n\t"
                 "movq $0x401000, 8(%%rbp)\n\tmovq $0, (%%rbp)\n"
                 "1:\tmovl $1, 0"
                 :
                 : "r"(frame), "r"(static_cast<std::uintptr_t>(below_sp))
                 : "memory");
#elif defined(__i386__)
    asm volatile("push %%ebp\n\tmov %0, %%ebp\n\ttest %1, %1\n\tjz 1f\n\tlea -256(%%esp), %%ebp\n\t"
                 "movl $0x401000, 4(%%ebp)\n\tmovl $0, (%%ebp)\n"
                 "1:\tmovl $1, 0"
                 :
                 : "r"(frame), "r"(static_cast<std::uintptr_t>(below_sp))
                 : "memory");
#elif defined(__aarch64__)
    asm volatile("mov x9, x29\n\tmov x29, %0\n\tcbz %1, 1f\n\tsub x29, sp, #256\n\t"
                 "mov x11, #0x400000\n\tstp xzr, x11, [x29]\n"
                 "1:\tmov x10, #0\n\tstr w10, [x10]"
                 :
                 : "r"(frame), "r"(static_cast<std::uintptr_t>(below_sp))
                 : "x9", "x10", "x11", "memory");
#elif defined(__arm__)
    // The record below r11: the return address, then the caller's frame pointer, three below.
    asm volatile("push {r11}\n\tmov r11, %0\n\tcmp %1, #0\n\tbeq 1f\n\tsub r11, sp, #256\n\t"
                 "mov r2, #0x10000\n\tmov r3, #0\n\tstr r2, [r11, #-4]\n\tstr r3, [r11, #-12]\n"
                 "1:\tmov r3, #0\n\tstr r3, [r3]"
                 :
                 : "r"(frame), "r"(static_cast<std::uintptr_t>(below_sp))
                 : "r2", "r3", "memory");
#elif defined(__s390x__)
    // The record at r11 begins with the back chain: it leads to a caller's frame that holds the
    // return address in r14's slot and ends the chain.
    asm volatile(
        "lgr %%r0, %%r11\n\tlgr %%r11, %0\n\tltgr %1, %1\n\tje 1f\n\tlay %%r11, -256(%%r15)\n\t"
        "la %%r1, 128(%%r11)\n\tstg %%r1, 0(%%r11)\n\tllilf %%r0, 0x400000\n\tstg %%r0, 112(%%r1)\n\t"
        "lghi %%r0, 0\n\tstg %%r0, 0(%%r1)\n"
        "1:\tlghi %%r1, 0\n\tmvhi 0(%%r1), 1"
        :
        : "r"(frame), "r"(static_cast<std::uintptr_t>(below_sp))
        : "r0", "r1", "memory");
#elif defined(__powerpc64__)
    // The record at r31 begins with the back chain: it leads to a caller's frame that holds the
    // return address in the link register's doubleword and ends the chain.
    asm volatile("mr 9, 31\n\tmr 31, %0\n\tcmpdi %1, 0\n\tbeq 1f\n\taddi 31, 1, -256\n\t"
                 "addi 9, 31, 128\n\tstd 9, 0(31)\n\tlis 10, 0x40\n\tstd 10, 16(9)\n\t"
                 "li 10, 0\n\tstd 10, 0(9)\n"
                 "1:\tli 9, 0\n\tstw 9, 0(9)"
                 :
                 : "r"(frame), "r"(static_cast<std::uintptr_t>(below_sp))
                 : "r9", "r10", "memory");
#endif
}

// The x87 reports an exception at its next waiting instruction.
void settle()
{
#if defined(__i386__)
    asm volatile("fwait");
#endif
}

[[gnu::noinline]] int recurse(int depth)
{
    volatile char room[512];
    room[0] = static_cast<char>(depth);
    return deeper ? recurse(depth + 1) + room[0] : 0;
}

void body()
{
    K = to_int16(read_integer(input));
    discard_line(input);
    io_check();

    if (K == 1) zero = 100 / zero;
    if (K == 2) *nowhere = 1;
    if (K == 3) zero = recurse(0);
#if defined(__s390x__)
    if (K == 4) asm volatile(".short 0x0000");  // IBM Z's trap is a compare and trap: SIGFPE, no code
#else
    if (K == 4) __builtin_trap();
#endif
    if (K == 5) raise(SIGSEGV);
    if (K >= 6 && K <= 8) unmask_float_exceptions();
    if (K == 6) result = huge * huge, settle();
    if (K == 7) result = tiny * tiny, settle();
    if (K == 8) result = nothing / nothing, settle();
#if !defined(_WIN32)
    if (K == 10) kill(getpid(), SIGSEGV);
#endif
#if defined(__i386__)
    if (K == 11) asm volatile("bound %0, %1" : : "r"(index), "m"(bounds_pair));
    if (K == 12) {
        std::int32_t sum = biggest;
        asm volatile("addl $1, %0\n\tinto" : "+r"(sum) : : "cc");
    }
#endif
#if defined(__x86_64__) || defined(__i386__)
    if (K >= 13 && K <= 16) unmask_x87(K == 13 ? 0x04 : K == 14 ? 0x01 : K == 15 ? 0x02 : 0x20);
    if (K == 13) asm volatile("fld1\n\tfdivl %1\n\tfstpl %0\n\tfwait" : "=m"(result) : "m"(nothing));
    if (K == 14) asm volatile("fstp %%st(0)\n\tfwait" : : : "memory");
    if (K == 15) asm volatile("fld1\n\tfaddl %1\n\tfstpl %0\n\tfwait" : "=m"(result) : "m"(denormal));
    if (K == 16) asm volatile("fld1\n\tfdivl %1\n\tfstpl %0\n\tfwait" : "=m"(result) : "m"(three));
#endif
    if (K == 17) fault_with_frame(0x1000, false);
    if (K == 18) fault_with_frame(0, true);
    if (K == 19) fault_with_frame(0, false);
    if (K == 21) zero = divide(100, zero);
    if (K == 20) {
        auto above
            = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) + (std::uintptr_t{64} << 20);
        *reinterpret_cast<volatile int*>(above) = 1;
    }
#if defined(__x86_64__) || defined(__i386__)
    if (K == 9) asm volatile("int3");
#elif defined(__aarch64__)
    if (K == 9) asm volatile("brk #0");
#elif defined(__arm__)
    if (K == 9) asm volatile("bkpt #0");
#elif defined(__s390x__)
    if (K == 9) asm volatile(".short 0x0001");  // the breakpoint debuggers plant
#elif defined(__powerpc64__)
    if (K == 9) asm volatile("trap");
#endif

    write_text(output, 0, "no fault");
    end_line(output);
    io_check();
}

}  // namespace

int main() { run(body); }
