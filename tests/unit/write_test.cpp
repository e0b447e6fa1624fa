// Items, line ends and the write-out: the bytes, the platform calls, and the errors.
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/unit/scripted_platform.h"

namespace {

using scripted::script;

// Each case starts a fresh script and writes one integer with width 0, so the captured output
// holds only that integer's text. INT32_MIN is included because it is the one value whose
// magnitude does not fit in an int32.
TEST(WriteInteger, DecimalText)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},     {-1, "-1"}, {-32768, "-32768"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"},
        {345, "345"},
    };
    for (auto [value, text] : cases) {
        scripted::start();
        con::write_integer(con::output, 0, value);
        con::end_write(con::output);
        EXPECT_EQ(script.output, text);
    }
}

TEST(Width, BlanksInFrontNeverCut)
{
    // Each case pairs an item with the width it is given and the expected text. A null text marks
    // the long case, whose expected text is built in the check below.
    struct Case {
        void (*item)(std::int32_t width);
        std::int32_t width;
        const char* text;
    };
    // The lambdas capture nothing, so each converts to the plain function pointer that Case holds.
    auto text = [](std::int32_t w) { con::write_text(con::output, w, "abc"); };
    auto empty = [](std::int32_t w) { con::write_text(con::output, w, ""); };
    auto character = [](std::int32_t w) { con::write_character(con::output, w, 'x'); };
    auto integer = [](std::int32_t w) { con::write_integer(con::output, w, -42); };
    // The last: 297 blanks, then the text, more than a buffer.
    const Case cases[] = {
        {text, 5, "  abc"},     {text, 0, "abc"},     {text, 2, "abc"},    {text, -4, "abc"},
        {character, 3, "  x"},  {character, 2, " x"}, {character, 1, "x"}, {character, 0, "x"},
        {integer, 6, "   -42"}, {integer, 1, "-42"},  {empty, 1, " "},     {empty, 0, ""},
        {text, 300, nullptr},
    };
    // A width at or below the item's length, including zero and negative widths, gives the bare
    // text. A larger width pads with blanks on the left: width 6 for "-42" gives three blanks.
    for (const auto& c : cases) {
        scripted::start();
        c.item(c.width);
        con::end_write(con::output);
        // For width 300, the expected text is 300 minus the three bytes of "abc", so 297 blanks,
        // then "abc".
        EXPECT_EQ(script.output, c.text ? std::string(c.text) : std::string(297, ' ') + "abc");
    }
}

// Four items and a line end form one statement. All 14 bytes, 12 of text plus the two line-end
// bytes, reach the platform in a single write.
TEST(WriteStatement, OneWritePerStatement)
{
    scripted::start();
    con::write_text(con::output, 0, "emberek: ");
    con::write_integer(con::output, 0, 2);
    con::write_character(con::output, 0, ' ');
    con::write_integer(con::output, 0, 3);
    con::end_line(con::output);
    EXPECT_EQ(script.output, "emberek: 2 3\r\n");
    EXPECT_EQ(script.writes, std::vector<std::int32_t>{14});
}

// Even with nothing held, ending the write calls the platform once with zero bytes and leaves no
// error pending.
TEST(WriteStatement, AnEmptyStatementStillCallsTheWrite)
{
    scripted::start();
    con::write_text(con::output, 0, "");
    con::end_write(con::output);
    EXPECT_EQ(script.writes, std::vector<std::int32_t>{0});
    EXPECT_EQ(con::detail::pending_io_error, 0);

    // A line end alone produces just the two bytes, carriage return and line feed.
    scripted::start();
    con::end_line(con::output);
    EXPECT_EQ(script.output, "\r\n");
}

// The buffer holds 256 bytes. Here 255 'a' plus the carriage return fill it exactly, and it goes
// out only when the line feed arrives, which leaves that one byte for the final write.
TEST(WriteStatement, AFullBufferGoesOutOnlyWhenMoreBytesCome)
{
    scripted::start();
    con::write_text(con::output, 0, std::string(255, 'a'));
    con::end_line(con::output);
    EXPECT_EQ(script.writes, (std::vector<std::int32_t>{256, 1}));
    EXPECT_EQ(script.output, std::string(255, 'a') + "\r\n");

    // 256 bytes fill the buffer exactly. With nothing after them, no write happens until the end
    // of write.
    scripted::start();
    con::write_text(con::output, 0, std::string(256, 'b'));
    EXPECT_TRUE(script.writes.empty());
    con::end_write(con::output);
    EXPECT_EQ(script.writes, std::vector<std::int32_t>{256});

    scripted::start();
    con::write_text(con::output, 0, std::string(254, 'd'));
    con::end_line(con::output);  // the line end fills the buffer exactly: still one write
    EXPECT_EQ(script.writes, std::vector<std::int32_t>{256});

    // 600 bytes go out as two full buffers and the remainder: 600 - 2*256 = 88.
    scripted::start();
    con::write_text(con::output, 0, std::string(600, 'c'));
    con::end_write(con::output);
    EXPECT_EQ(script.writes, (std::vector<std::int32_t>{256, 256, 88}));
}

// With 255 bytes held, the character item first sends those 255 bytes. The 'z' is held and goes
// out at the end of write.
TEST(WriteStatement, ACharacterOnANearlyFullBufferWritesItOutFirst)
{
    scripted::start();
    con::write_text(con::output, 0, std::string(255, 'a'));
    con::write_character(con::output, 0, 'z');
    EXPECT_EQ(script.writes, std::vector<std::int32_t>{255});
    con::end_write(con::output);
    EXPECT_EQ(script.output, std::string(255, 'a') + "z");

    // At 254 bytes, its blank included, it still fits.
    scripted::start();
    // 253 bytes, then a blank and 'z' from width 2, make 255, which is sent in one write.
    con::write_text(con::output, 0, std::string(253, 'a'));
    con::write_character(con::output, 2, 'z');
    con::end_write(con::output);
    EXPECT_EQ(script.writes, std::vector<std::int32_t>{255});
}

// The platform takes at most 3 bytes per call, so the 19 bytes (17 of text plus the line end) go
// out in repeated calls: six of 3 and one of 1, seven in all. A short count is not treated as an
// error.
TEST(WriteOut, ShortWritesAreContinued)
{
    scripted::start({.write_limit = 3});
    con::write_text(con::output, 0, "soixante-dix-sept");
    con::end_line(con::output);
    EXPECT_EQ(script.output, "soixante-dix-sept\r\n");
    EXPECT_EQ(script.writes.size(), 7u);
    EXPECT_EQ(con::detail::pending_io_error, 0);
}

// Describes one scripted platform failure and the error code it should leave pending.
struct WriteFailure {
    const char* name;
    std::uint32_t error;  // the platform error number of the failing call
    std::size_t taken;    // bytes the platform takes before failing
    std::string text;     // what the statement writes
    std::uint16_t code;   // what is pending afterwards
};

// Every row that writes text leaves 101, even a call that accepts no bytes. With an empty buffer,
// the platform number is either mapped or passed on; for example, 0x10065 keeps only its low 16
// bits, 0x65.
const WriteFailure write_failures[] = {
    {"failing write of bytes", 6, 0, "x", 101},
    {"accepting none", 0, 0, "x", 101},
    {"failing half way", 112, 3, "hello", 101},
    {"empty buffer, invalid handle", 6, 0, "", 6},
    {"empty buffer, general failure", 31, 0, "", 162},
    {"empty buffer, below the mapped", 18, 0, "", 18},  // the critical errors are 19..31
    {"empty buffer, first mapped", 19, 0, "", 150},
    {"empty buffer, sharing", 32, 0, "", 5},
    {"empty buffer, other number", 87, 0, "", 87},
    {"empty buffer, cut to 16 bits", 0x10065, 0, "", 0x65},
};

TEST(WriteOut, FailuresAndTheirCodes)
{
    // Each row starts a fresh script whose platform fails after taking the given number of bytes.
    // SCOPED_TRACE tags any failed expectation with the row's name.
    for (const auto& f : write_failures) {
        SCOPED_TRACE(f.name);
        scripted::start({.fail_after = f.taken, .write_error = f.error});
        con::write_text(con::output, 0, f.text);
        con::end_write(con::output);
        EXPECT_EQ(con::detail::pending_io_error, f.code);
        EXPECT_EQ(con::detail::state(con::output).held, 0);  // what did not go out is dropped
    }
}

// Once a write error is pending, items and line ends neither call the platform nor hold bytes. End
// of write still makes one platform call.
TEST(PendingError, LaterItemsAndLineEndsDoNothing)
{
    scripted::start({.fail_after = 0, .write_error = 6});
    con::write_text(con::output, 0, "a");
    con::end_write(con::output);
    ASSERT_EQ(con::detail::pending_io_error, 101);
    auto calls = script.writes.size();
    con::write_text(con::output, 0, "b");
    con::write_integer(con::output, 0, 1);
    con::write_character(con::output, 0, 'c');
    con::end_line(con::output);
    EXPECT_EQ(script.writes.size(), calls);
    EXPECT_EQ(con::detail::state(con::output).held, 0);
    con::end_write(con::output);  // end of write does not look at the pending error
    EXPECT_EQ(script.writes.size(), calls + 1);
}

// The first error stands: a write-out that succeeds with an error pending (end of write does not
// look at it) leaves it pending for the statement's check.
TEST(PendingError, ASuccessfulWriteOutKeepsIt)
{
    scripted::start();
    con::write_text(con::output, 0, "abc");
    // The error is set directly while "abc" is already held, so it is in place before the end of
    // write runs.
    con::detail::pending_io_error = 106;
    con::end_write(con::output);
    EXPECT_EQ(script.output, "abc");
    EXPECT_EQ(con::detail::pending_io_error, 106);
}

// Writing text to the input stream leaves 105 pending. A line end on an output stream marked
// closed leaves 103 and makes no platform call.
TEST(Direction, WritingAStreamNotOpenForOutput)
{
    scripted::start();
    con::write_text(con::input, 0, "x");
    EXPECT_EQ(con::detail::pending_io_error, 105);
    scripted::start();
    con::detail::state(con::output).direction = con::detail::Direction::closed;
    con::end_line(con::output);
    EXPECT_EQ(con::detail::pending_io_error, 103);
    EXPECT_TRUE(script.writes.empty());
}

// End of write on the input stream does nothing: no write of the bytes it holds, no error.
TEST(Direction, EndOfWriteOnTheInputStreamDoesNothing)
{
    // Reading the integer leaves the line end unread. The check on unread input shows that end of
    // write on the input stream does not consume it.
    scripted::start({.input = "42\r\n"});
    con::read_integer(con::input);
    con::end_write(con::input);
    EXPECT_TRUE(script.writes.empty());
    EXPECT_EQ(con::detail::pending_io_error, 0);
    EXPECT_EQ(scripted::unread(), "\r\n");
}

// Text keeps at most 255 bytes. Appending 100 bytes to 200 keeps only the first 55 of the appended
// bytes.
TEST(Text, KeepsAtMost255Bytes)
{
    con::Text t(std::string(200, 'a'));
    t.append(std::string(100, 'b'));
    EXPECT_EQ(t.size(), 255);
    EXPECT_EQ(std::string(t.view()), std::string(200, 'a') + std::string(55, 'b'));
}

}  // namespace
