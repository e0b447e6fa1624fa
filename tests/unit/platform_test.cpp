// The POSIX seam's binding of a standard descriptor, over fake calls below it: the kind it reports
// and the route its reads and writes then take.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "console/platform.h"
#include "console/posix/descriptor.h"
#include "console/posix/system.h"
#include "console/posix/terminal.h"

namespace {

long type;            // what fstat gives for every descriptor: S_IF… bits, or -errno
int asked;            // how many times fstat was called
bool messages, utf8;  // whether a socket keeps message boundaries; whether a terminal speaks UTF-8
std::string route;    // which call below the seam the last read or write went to

con::platform::Transfer went(const char* to)
{
    route = to;
    return {};
}

}  // namespace

namespace con::platform {

long system::file_type(int)
{
    ++asked;
    return type;
}
bool system::keeps_messages(int) { return type == S_IFSOCK && messages; }
void system::exit(int code) { _exit(code); }
bool terminal::speaks_utf8(int) { return type == S_IFCHR && utf8; }
Transfer terminal::read(int, std::uint8_t*, std::int32_t) { return went("terminal"); }
Transfer terminal::write(int, const std::uint8_t*, std::int32_t) { return went("terminal"); }
Transfer descriptor::read(int, std::uint8_t*, std::int32_t) { return went("descriptor"); }
Transfer descriptor::write(int, const std::uint8_t*, std::int32_t) { return went("descriptor"); }
Transfer descriptor::read_message(int, std::uint8_t*, std::int32_t) { return went("message"); }

}  // namespace con::platform

namespace {

using con::platform::Kind;

struct Case {
    const char* name;
    long type;
    bool messages, utf8;
    Kind kind;
    const char* read_route;
    const char* write_route;
};

const Case cases[] = {
    {"a file", S_IFREG, false, false, Kind::file, "descriptor", "descriptor"},
    {"a pipe", S_IFIFO, false, false, Kind::pipe, "descriptor", "descriptor"},
    {"a stream socket", S_IFSOCK, false, false, Kind::pipe, "descriptor", "descriptor"},
    {"a message socket", S_IFSOCK, true, false, Kind::pipe, "message", "descriptor"},
    {"a UTF-8 terminal", S_IFCHR, false, true, Kind::character_device, "terminal", "terminal"},
    {"another device", S_IFCHR, false, false, Kind::character_device, "descriptor", "descriptor"},
    {"a directory", S_IFDIR, false, false, Kind::file, "descriptor", "descriptor"},
    {"not to be asked", -EBADF, false, false, Kind::file, "descriptor", "descriptor"},
};

TEST(Binding, EachStandardDescriptorItsKindAndRoute)
{
    using namespace con::platform;
    std::uint8_t byte = 0;
    for (const auto& c : cases) {
        for (Standard which : {Standard::input, Standard::output, Standard::error}) {
            SCOPED_TRACE(std::string(c.name) + ", descriptor " + std::to_string(static_cast<int>(which)));
            type = c.type;
            messages = c.messages;
            utf8 = c.utf8;
            Handle h = standard_handle(which);
            // Standard input and output are described at binding, standard error at its first use;
            // what is found then stands.
            if (which != Standard::error) type = S_IFREG;
            EXPECT_EQ(kind(h), c.kind);
            type = S_IFREG;
            EXPECT_EQ(kind(h), c.kind);
            read(h, &byte, 1);
            EXPECT_EQ(route, c.read_route);
            write(h, &byte, 1);
            EXPECT_EQ(route, c.write_route);
        }
    }
}

// Standard error costs nothing until it is used: binding asks the system nothing about it, and its
// first use asks once.
TEST(Binding, StandardErrorIsDescribedOnFirstUse)
{
    using namespace con::platform;
    type = S_IFCHR;
    utf8 = false;
    asked = 0;
    Handle h = standard_handle(Standard::error);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(kind(h), Kind::character_device);
    std::uint8_t byte = 0;
    write(h, &byte, 1);
    EXPECT_EQ(asked, 1);
}

}  // namespace
