// A test program on the runtime that causes the processor fault it is asked for:
// 1 integer division by zero, 2 a null pointer written through, 3 the stack overflowed
// by recursion, 4 an illegal instruction; 5 a fault signal that the process sends itself,
// which no instruction raised; 6 a floating-point overflow, 7 underflow, 8 invalid operation
// (0.0 / 0.0), each with its exception unmasked; 9 a breakpoint; 10 a fault signal sent with
// kill, as another process would send it (raise, in 5, sends it to the thread); on 32-bit x86,
// 11 an index outside its bounds pair checked by the processor (bound), 12 an overflow trapped by
// the processor (into).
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
    if (K == 4) __builtin_trap();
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
    if (K == 9) asm volatile("int3");
#elif defined(__aarch64__)
    if (K == 9) asm volatile("brk #0");
#endif

    write_text(output, 0, "no fault");
    end_line(output);
    io_check();
}

}  // namespace

int main() { run(body); }
