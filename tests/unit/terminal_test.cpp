// The UTF-8 terminal bridge's write, over fake descriptor calls that record what goes out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/posix/codepage.h"
#include "console/posix/descriptor.h"
#include "console/posix/system.h"
#include "console/posix/terminal.h"

namespace {

std::string sent;  // every byte handed to the descriptor

// Code page 852 bytes as the terminal should get them: each byte's UTF-8 character.
std::string utf8(const std::string& bytes)
{
    std::string out;
    for (char b : bytes) {
        std::uint8_t character[3];
        auto n = con::platform::codepage::encode(static_cast<std::uint8_t>(b), character);
        out.append(reinterpret_cast<const char*>(character), n);
    }
    return out;
}

}  // namespace

namespace con::platform {

Transfer descriptor::write(int, const std::uint8_t* buf, std::int32_t size)
{
    sent.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(size));
    return {size, 0};
}
Transfer descriptor::read(int, std::uint8_t*, std::int32_t) { return {0, 0}; }
bool system::is_terminal(int) { return true; }

}  // namespace con::platform

namespace {

// Writes of every length around the bridge's chunk of 256 bytes take exactly their own bytes:
// the byte after them (a canary) never goes out. Characters of two UTF-8 bytes (\x82, é) and of
// three, the longest (\xDB, a full block), a whole chunk of them included.
TEST(TerminalWrite, EachLengthTakesItsOwnBytes)
{
    for (char byte : {'\x82', '\xDB'}) {
        for (std::int32_t size : {1, 254, 255, 256, 257, 511, 512, 513}) {
            std::string bytes(static_cast<std::size_t>(size), byte);
            bytes += '#';
            sent.clear();
            auto t = con::platform::terminal::write(1, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                    size);
            EXPECT_EQ(t.count, size);
            EXPECT_EQ(sent, utf8(bytes.substr(0, static_cast<std::size_t>(size)))) << size << " bytes";
        }
    }
}

}  // namespace
