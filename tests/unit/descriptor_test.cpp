// The descriptor calls over fake system calls that answer from a script: retries, waits, and the
// error numbers a failed call gives.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "console/posix/descriptor.h"
#include "console/posix/system.h"

namespace {

std::vector<long> calls;  // what each read or write answers in turn: a byte count or -errno
std::vector<long> waits;  // what each wait answers in turn
std::size_t next_call, next_wait;

long answer(std::vector<long>& script, std::size_t& next)
{
    return next < script.size() ? script[next++] : -EIO;
}

}  // namespace

namespace con::platform {

long system::read(int, void*, std::size_t) { return answer(calls, next_call); }
long system::write(int, const void*, std::size_t) { return answer(calls, next_call); }
long system::wait_until_ready(int, short) { return answer(waits, next_wait); }
long system::receive_message(int, void*, std::size_t) { return answer(calls, next_call); }

}  // namespace con::platform

namespace {

struct Case {
    const char* name;
    std::vector<long> calls, waits;
    std::int32_t count;
    std::uint32_t error;
};

const Case cases[] = {
    {"taken at once", {5}, {}, 5, 0},
    {"interrupted, then taken", {-EINTR, -EINTR, 5}, {}, 5, 0},
    {"not ready, waited for, taken", {-EAGAIN, 5}, {0}, 5, 0},
    {"the wait interrupted, waited again", {-EAGAIN, -EAGAIN, 5}, {-EINTR, 0}, 5, 0},
    {"no way to wait: fails, takes nothing", {-EAGAIN}, {-EBADF}, 0, 6},
    {"no room to wait: fails, takes nothing", {-EAGAIN}, {-ENOMEM}, 0, 31},
    // Each errno as the designed platform's error number.
    {"a directory", {-EISDIR}, {}, 0, 1},
    {"not permitted", {-EPERM}, {}, 0, 5},
    {"access denied", {-EACCES}, {}, 0, 5},
    {"bad descriptor", {-EBADF}, {}, 0, 6},
    {"invalid", {-EINVAL}, {}, 0, 87},
    {"no reader", {-EPIPE}, {}, 0, 109},
    {"disk full", {-ENOSPC}, {}, 0, 112},
    {"quota", {-EDQUOT}, {}, 0, 112},
    {"input/output error", {-EIO}, {}, 0, 31},
    {"too large", {-EFBIG}, {}, 0, 31},
};

// Reads, writes and a message socket's receives alike.
TEST(Descriptor, ReadsAndWritesRetryWaitAndMapTheirErrors)
{
    std::uint8_t buf[8] = {};
    for (const auto& c : cases) {
        for (const char* call : {"read", "write", "message"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + call);
            calls = c.calls;
            waits = c.waits;
            next_call = next_wait = 0;
            std::string_view way = call;
            auto t = way == "write" ? con::platform::descriptor::write(1, buf, 5)
                : way == "read"     ? con::platform::descriptor::read(0, buf, 5)
                                    : con::platform::descriptor::read_message(0, buf, 5);
            EXPECT_EQ(t.count, c.count);
            EXPECT_EQ(t.error, c.error);
            EXPECT_EQ(next_call, c.calls.size());  // no call more, none less
            EXPECT_EQ(next_wait, c.waits.size());
        }
    }
}

// Writing it all: short writes go on from where they stopped; a failure or a write that takes
// nothing ends it, with what went out before.
TEST(Descriptor, WriteAllGoesOnUntilAllIsSentOrAWriteStops)
{
    struct {
        const char* name;
        std::vector<long> calls;
        std::int32_t count;
        std::uint32_t error;
    } const all_cases[] = {
        {"at once", {8}, 8, 0},
        {"in three writes", {3, 4, 1}, 8, 0},
        {"interrupted between", {5, -EINTR, 3}, 8, 0},
        {"failing after some", {5, -ENOSPC}, 5, 112},
        {"failing at once", {-EPIPE}, 0, 109},
        {"taking nothing", {2, 0}, 2, 0},
    };
    std::uint8_t buf[8] = {};
    for (const auto& c : all_cases) {
        SCOPED_TRACE(c.name);
        calls = c.calls;
        waits.clear();
        next_call = next_wait = 0;
        auto t = con::platform::descriptor::write_all(1, buf, 8);
        EXPECT_EQ(t.count, c.count);
        EXPECT_EQ(t.error, c.error);
        EXPECT_EQ(next_call, c.calls.size());
    }
}

}  // namespace
