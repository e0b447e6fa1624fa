// Run-time errors: the checks, the report and the exit code, raised from a program body.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/unit/scripted_platform.h"

namespace {

using scripted::script;

// Runs a body as a program does and returns its exit code.
std::uint32_t run(void (*body)(), scripted::Script s = {})
{
    scripted::start(std::move(s));
    try {
        con::run(body);
    } catch (const scripted::Exit& e) {
        return e.code;
    }
    ADD_FAILURE() << "the program did not exit";
    return 0;
}

// The output with each address (0x and 8 upper-case hexadecimal digits) written as 0xADDR, and
// the addresses found, in order.
std::string addresses_named(const std::string& out, std::vector<std::string>& found)
{
    std::string named;
    for (std::size_t i = 0; i < out.size();) {
        bool address = out.compare(i, 2, "0x") == 0 && i + 10 <= out.size()
            && std::all_of(out.begin() + static_cast<std::ptrdiff_t>(i + 2),
                           out.begin() + static_cast<std::ptrdiff_t>(i + 10),
                           [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); });
        if (address) {
            found.push_back(out.substr(i, 10));
            named += "0xADDR";
            i += 10;
        } else {
            named += out[i++];
        }
    }
    return named;
}

// Four lines: the error and its address, the address again, the body's caller, an empty line.
void expect_report(const std::string& out, std::uint32_t code)
{
    std::vector<std::string> found;
    EXPECT_EQ(addresses_named(out, found),
              "Runtime error " + std::to_string(code)
                  + " at 0xADDR\r\n"
                    "  0xADDR\r\n"
                    "  0xADDR\r\n"
                    "\r\n");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], found[1]) << "lines 1 and 2 name one address";
    EXPECT_NE(found[0], found[2]) << "the caller's address is the error's";
}

// Program bodies, each raising one run-time error.
void range_below() { con::range_check(-1, {0, 99}); }
void range_above() { con::range_check(100, {0, 99}); }
void store_too_big() { con::to_int16(32768); }
void overflow() { con::add(INT32_MAX, 1); }
void overflow_below() { con::subtract(INT32_MIN, 1); }
void overflow_product() { con::multiply(65536, 32768); }
volatile std::int32_t divisor = 0;
void division_by_zero() { con::divide(7, divisor); }
void quotient_too_big() { con::divide(INT32_MIN, divisor - 1); }
void bad_number()
{
    con::read_integer(con::input);
    con::io_check();
}

struct RaiseCase {
    const char* name;
    void (*body)();
    std::uint32_t code;
};

const RaiseCase raise_cases[] = {
    {"range check below", range_below, 201},
    {"range check above", range_above, 201},
    {"16-bit store", store_too_big, 201},
    {"overflow", overflow, 215},
    {"subtraction overflow", overflow_below, 215},
    {"multiplication overflow", overflow_product, 215},
    {"division by zero", division_by_zero, 200},
    {"a quotient beyond 32 bits", quotient_too_big, 215},
    {"bad number", bad_number, 106},
};

TEST(RunTimeError, FourLineReportAndExitCode)
{
    for (const auto& c : raise_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.body, {.input = "x\r\n"}), c.code);
        expect_report(script.output, c.code);
    }
}

// Division truncates toward zero, as the processor's does.
TEST(RunTimeError, DivisionThatIsNoErrorTruncatesTowardZero)
{
    EXPECT_EQ(con::divide(7, 2), 3);
    EXPECT_EQ(con::divide(-7, 2), -3);
    EXPECT_EQ(con::divide(INT32_MIN, 1), INT32_MIN);
}

void prompt_then_read()
{
    con::write_text(con::output, 0, "N=");
    con::end_write(con::output);
    con::io_check();
    con::to_int16(con::read_integer(con::input));
    con::discard_line(con::input);
    con::io_check();
}

TEST(RunTimeError, ReportFollowsWhatWasWritten)
{
    EXPECT_EQ(run(prompt_then_read, {.input = "40000\r\n"}), 201u);
    ASSERT_EQ(script.output.substr(0, 2), "N=");
    expect_report(script.output.substr(2), 201);
}

TEST(RunTimeError, ChecksThatPassDoNothing)
{
    EXPECT_EQ(run([] {
                  con::range_check(0, {0, 99});
                  con::range_check(99, {0, 99});
                  con::to_int16(-32768);
                  con::io_check();
              }),
              0u);
    EXPECT_EQ(script.output, "");
}

TEST(RunTimeError, APendingErrorSilencesTheReport)
{
    // A range check between a read and its statement's check: the failed read's error
    // is still pending, so no report line is written.
    EXPECT_EQ(run(
                  [] {
                      con::read_integer(con::input);
                      con::range_check(500, {0, 99});
                  },
                  {.input = "bad\r\n"}),
              201u);
    EXPECT_EQ(script.output, "");
}

TEST(RunTimeError, AnUnwritableOutputEndsWith101)
{
    EXPECT_EQ(run(
                  [] {
                      con::write_text(con::output, 0, "prompt");
                      con::end_line(con::output);
                      con::io_check();
                  },
                  {.fail_after = 0, .write_error = 6}),
              101u);
    EXPECT_EQ(script.output, "");
}

int depth;
[[gnu::noinline]] void recurse()
{
    if (--depth > 0) recurse();
    else con::range_check(1, {2, 3});
}

TEST(RunTimeError, TheCallerChainIsCutShortOnADevice)
{
    // A body that recurses: a file gets the whole chain, a device at most nine callers.
    for (bool device : {false, true}) {
        depth = 20;
        EXPECT_EQ(run(recurse, {.output_is_device = device}), 201u);
        auto lines = std::count(script.output.begin(), script.output.end(), '\n');
        EXPECT_EQ(lines, device ? 2 + 9 + 1 : 2 + 20 + 1);
    }
}

// The walk of the chain of calls, from a routine whose return address is known: one step finds its
// caller at that address; the next stops, at the frame where the chain was said to end.
struct Walk {
    std::uintptr_t returns_to;
    con::platform::Frame caller;
    bool stepped, stepped_past_end;
};

[[gnu::noinline]] Walk walk_from_here(const con::platform::Frame& end)
{
    Walk w{reinterpret_cast<std::uintptr_t>(__builtin_extract_return_addr(__builtin_return_address(0))),
           {},
           false,
           false};
    w.caller = con::platform::current_frame();
    w.stepped = con::platform::caller(w.caller, end);
    con::platform::Frame beyond = w.caller;
    w.stepped_past_end = con::platform::caller(beyond, end);
    return w;
}

TEST(Frames, ACallerIsFoundWhereItsCallReturnsAndTheChainEndsAtItsEnd)
{
    con::platform::Frame end = con::platform::current_frame();
    Walk w = walk_from_here(end);
    EXPECT_TRUE(w.stepped);
    EXPECT_EQ(w.caller.pc, w.returns_to);
    EXPECT_FALSE(w.stepped_past_end);
}

// A damaged record, every word of it one value, in a frame below the end: the walk ends, each step
// going up the stack, and never reads where the value points (a small address, or one past the
// stack: reading there would fault). A frame pointer walk stops at the record; an unwinder may
// take each word above it for a return address, up to the end.
[[gnu::noinline]] int steps_through_a_record_of(std::uintptr_t value, const con::platform::Frame& end)
{
    volatile std::uintptr_t record[32];
    for (auto& word : record) word = value;
    auto at = reinterpret_cast<std::uintptr_t>(&record[16]);  // records reach below their pointer too
    con::platform::Frame f{0, at, at};
    int steps = 0;
    for (std::uintptr_t sp = f.sp; steps < 100'000 && con::platform::caller(f, end); sp = f.sp, ++steps)
        if (f.sp <= sp) return -1;
    return steps;
}

TEST(Frames, ADamagedRecordEndsTheWalkWithoutBeingFollowed)
{
    con::platform::Frame end = con::platform::current_frame();
    for (std::uintptr_t value : {std::uintptr_t{8}, ~std::uintptr_t{0} - 4095}) {
        int steps = steps_through_a_record_of(value, end);
        EXPECT_GE(steps, 0) << std::hex << value << ": a step that did not go up the stack";
        EXPECT_LT(steps, 100'000) << std::hex << value;
    }
}

TEST(ProgramEnd, ExitsWithZeroAndWritesNothing)
{
    EXPECT_EQ(run([] {}), 0u);
    EXPECT_EQ(script.output, "");
}

}  // namespace
