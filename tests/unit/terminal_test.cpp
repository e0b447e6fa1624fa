// The UTF-8 terminal bridge's write, over fake descriptor calls that record what goes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/posix/codepage.h"
#include "console/posix/descriptor.h"
#include "console/posix/system.h"
#include "console/posix/terminal.h"

namespace {

std::string sent;  // every byte handed to the descriptor

// What the descriptor's next writes do: each takes at most its number of bytes, and a negative
// number fails with error 31. Once they are used up, every write takes all it is given.
std::vector<std::int32_t> takes;
std::size_t next_take;

std::string typed;  // what the descriptor's reads give, as much as each asks
std::size_t typed_at;
std::uint32_t read_error;      // once typed is used up, reads fail with this (0: they give the end)
std::size_t piece = SIZE_MAX;  // the most bytes one read gives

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
    std::int32_t take = next_take < takes.size() ? takes[next_take++] : size;
    if (take < 0) return {0, 31};
    if (take < size) size = take;
    sent.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(size));
    return {size, 0};
}
Transfer descriptor::read(int, std::uint8_t* buf, std::int32_t size)
{
    auto n = std::min({typed.size() - typed_at, static_cast<std::size_t>(size), piece});
    if (n == 0 && read_error != 0) return {0, read_error};
    std::memcpy(buf, typed.data() + typed_at, n);
    typed_at += n;
    return {static_cast<std::int32_t>(n), 0};
}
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

// A write that fails part way gives back the bytes whose characters went out whole: a character
// cut by the failure is not counted, one that ends exactly where the failure came is.
TEST(TerminalWrite, AFailureCountsTheCharactersSentWhole)
{
    struct Case {
        std::string bytes;
        std::vector<std::int32_t> takes;
        std::int32_t count;
    };
    const Case cases[] = {
        {"a\x82z", {-1}, 0},                          // nothing went out
        {"a\x82z", {2, -1}, 1},                       // é cut after its first byte
        {"a\x82z", {3, -1}, 2},                       // é ended where the failure came
        {"a\x82z", {1, 1, -1}, 1},                    // two calls, then the failure
        {"\x82z", {1, -1}, 0},                        // the first character cut
        {std::string(300, 'a'), {256, 10, -1}, 266},  // in the second chunk
    };
    for (const auto& c : cases) {
        takes = c.takes;
        next_take = 0;
        sent.clear();
        auto t = con::platform::terminal::write(1, reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                                static_cast<std::int32_t>(c.bytes.size()));
        EXPECT_EQ(t.count, c.count) << c.bytes.size() << " bytes, " << c.takes.size() << " calls";
        EXPECT_EQ(t.error, 31u);
    }
    takes.clear();
}

// What is typed comes back in code page bytes, whatever the size of the reads (the runtime asks for
// 256): characters of two and three bytes, cut between the pieces the descriptor gives, and more
// than one piece's worth of them and of ASCII, whose bytes come back one for one.
TEST(TerminalRead, TypedTextComesBackInCodePageBytes)
{
    for (std::int32_t size : {4, 5, 255, 256, 257, 600}) {
        std::string line;
        for (int i = 0; i < 150; ++i) line += "\xC3\xA9\xE2\x96\x88x";  // é, a full block, x
        typed = line + std::string(600, 'a') + "\n";
        typed_at = 0;
        std::string got;
        std::uint8_t buf[600];
        for (int calls = 0; calls < 2000; ++calls) {
            auto t = con::platform::terminal::read(0, buf, size);
            ASSERT_EQ(t.error, 0u);
            ASSERT_LE(t.count, size);
            if (t.count == 0) break;
            got.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(t.count));
        }
        std::string expected;
        for (int i = 0; i < 150; ++i) expected += "\x82\xDBx";
        EXPECT_EQ(got, expected + std::string(600, 'a') + "\n") << "reads of " << size;
    }
}

// A read that gives part of a character reads on for the rest of it: the descriptor gives two
// bytes at a time, é whole, then two of a full block's three; at the end of input an unfinished
// character is '?'.
TEST(TerminalRead, APartOfACharacterIsReadOnToItsEnd)
{
    const struct {
        std::string typed, expected;
    } cases[] = {
        {"\xC3\xA9\xE2\x96\x88\n", "\x82\xDB\n"},
        {"\xC3\xA9\xE2\x96", "\x82?"},
    };
    piece = 2;
    for (const auto& c : cases) {
        typed = c.typed;
        typed_at = 0;
        std::string got;
        std::uint8_t buf[256];
        for (int calls = 0; calls < 10; ++calls) {
            auto t = con::platform::terminal::read(0, buf, 256);
            ASSERT_EQ(t.error, 0u);
            if (t.count == 0) break;
            got.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(t.count));
        }
        EXPECT_EQ(got, c.expected);
    }
    piece = SIZE_MAX;
}

// A read that fails gives its error, not an end of input: a terminal that has gone away (error 31)
// is a failed read, at once or after what was typed before.
TEST(TerminalRead, AFailureIsNoEnd)
{
    for (const std::string& before : {std::string(), std::string("ab")}) {
        typed = before;
        typed_at = 0;
        read_error = 31;
        std::uint8_t buf[256];
        auto t = con::platform::terminal::read(0, buf, 256);
        if (!before.empty()) {
            EXPECT_EQ(t.count, 2);
            t = con::platform::terminal::read(0, buf, 256);
        }
        EXPECT_EQ(t.count, 0);
        EXPECT_EQ(t.error, 31u) << before.size() << " bytes before";
    }
    read_error = 0;
}

}  // namespace
