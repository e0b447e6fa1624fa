// Read integer, read line and discard line over every way the input can arrive:
// whole, in pieces of a few bytes, and one line at a time from a device.
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/unit/scripted_platform.h"

namespace {

using scripted::script;

using con::platform::Kind;

struct Arrival {
    const char* name;
    Kind kind;
    std::int32_t chunk;
};

// A file is read until the buffer is full, even when its reads come up short; a pipe gives
// one read's bytes per refill; a device one line.
const Arrival arrivals[] = {
    {"file", Kind::file, INT_MAX},
    {"file7", Kind::file, 7},
    {"pipe1", Kind::pipe, 1},
    {"pipe2", Kind::pipe, 2},
    {"pipe7", Kind::pipe, 7},
    {"pipe", Kind::pipe, INT_MAX},
    {"device", Kind::character_device, INT_MAX},
};

void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

std::string arrival_name(const testing::TestParamInfo<Arrival>& param) { return param.param.name; }

// What a read may leave after the bytes it delivers (each a byte a scan must not take: a line end,
// a CR, a digit, a sign, a separator); the tables run over each.
const std::string pasts[] = {"\r\n", "\n", "\r", "7", "-", " "};

void start(const std::string& input, const Arrival& a, const std::string& past = "\r\n")
{
    scripted::start({.input = input, .input_kind = a.kind, .chunk = a.chunk, .past = past});
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// ---- read integer ----

struct IntegerCase {
    std::string input;
    std::int32_t value;
    std::uint16_t code;
    std::string unread;
};

const IntegerCase integer_cases[] = {
    {"42\r\n", 42, 0, "\r\n"},
    {"  -17  \r\n", -17, 0, "  \r\n"},
    {"\r\n\r\n\t7\r\n", 7, 0, "\r\n"},
    {"+5\r\n", 5, 0, "\r\n"},
    {"007\r\n", 7, 0, "\r\n"},
    {"$1F\r\n", 31, 0, "\r\n"},
    {"$1f\r\n", 31, 0, "\r\n"},
    {"-$10\r\n", -16, 0, "\r\n"},
    {"%101\r\n", 5, 0, "\r\n"},
    {"&17\r\n", 15, 0, "\r\n"},
    {"$0\r\n", 0, 0, "\r\n"},
    {"2147483647\r\n", 2147483647, 0, "\r\n"},
    {"2147483648\r\n", 0, 106, "\r\n"},
    {"-2147483648\r\n", INT32_MIN, 0, "\r\n"},
    {"-2147483649\r\n", 0, 106, "\r\n"},
    {"4294967295\r\n", 0, 106, "\r\n"},
    {"$FFFFFFFF\r\n", -1, 0, "\r\n"},
    {"$80000000\r\n", INT32_MIN, 0, "\r\n"},
    {"-$FFFFFFFF\r\n", 1, 0, "\r\n"},
    {"-$80000000\r\n", INT32_MIN, 0, "\r\n"},
    {"$100000000\r\n", 0, 106, "\r\n"},
    {"$FFFF\r\n", 65535, 0, "\r\n"},
    {"&37777777777\r\n", -1, 0, "\r\n"},
    {"&40000000000\r\n", 0, 106, "\r\n"},
    {"%" + repeat('1', 32) + "\r\n", -1, 0, "\r\n"},
    {"%" + repeat('1', 33) + "\r\n", 0, 106, "\r\n"},
    {"0x1F\r\n", 0, 106, "\r\n"},
    {"1e3\r\n", 0, 106, "\r\n"},
    {"3.0\r\n", 0, 106, "\r\n"},
    {"12,5\r\n", 0, 106, "\r\n"},
    {"12abc\r\n", 0, 106, "\r\n"},
    {"- 5\r\n", 0, 106, " 5\r\n"},
    {"-\r\n", 0, 106, "\r\n"},
    {"+\r\n", 0, 106, "\r\n"},
    {"$\r\n", 0, 106, "\r\n"},
    {"&\r\n", 0, 106, "\r\n"},
    {"%\r\n", 0, 106, "\r\n"},
    {"--5\r\n", 0, 106, "\r\n"},
    {"+-5\r\n", 0, 106, "\r\n"},
    {"$-1\r\n", 0, 106, "\r\n"},
    {"5$\r\n", 0, 106, "\r\n"},
    {"5$1\r\n", 0, 106, "\r\n"},  // a prefix after digits, or after a prefix, is no prefix
    {"$$1\r\n", 0, 106, "\r\n"},
    {"%2\r\n", 0, 106, "\r\n"},
    {"&8\r\n", 0, 106, "\r\n"},
    {"$G\r\n", 0, 106, "\r\n"},
    {"A\r\n", 0, 106, "\r\n"},  // hexadecimal digits are no decimal ones, first or second
    {"1a\r\n", 0, 106, "\r\n"},
    {"\x1A\r\n", 0, 106, "\r\n"},
    {"1\x82\r\n", 0, 106, "\r\n"},
    {"\v7\r\n", 0, 106, "\r\n"},  // vertical tab is no separator
    {"", 0, 106, ""},
    {"42", 42, 0, ""},
    {"12 34\r\n", 12, 0, " 34\r\n"},
    {"7\n", 7, 0, "\n"},
    {"7\r", 7, 0, "\r"},
    // The end of input after separators is no number: it is not read as 0.
    {"  ", 0, 106, ""},
    {"\r\n", 0, 106, ""},
    {"\r\n \t\r\n", 0, 106, ""},
    // A token of 255 bytes is whole; one byte more and it is no number (not two numbers), and
    // nothing after that byte is read.
    {repeat('0', 254) + "7\r\n", 7, 0, "\r\n"},
    {repeat('0', 255) + "\r\n", 0, 0, "\r\n"},
    {repeat('0', 255), 0, 0, ""},
    {repeat('0', 300) + "7\r\n", 0, 106, repeat('0', 44) + "7\r\n"},
    {repeat('0', 256), 0, 106, ""},
    {repeat('0', 256) + "\r\n", 0, 106, "\r\n"},
    {"-" + repeat('0', 255) + "\r\n", 0, 106, "\r\n"},
};

class ReadInteger : public testing::TestWithParam<Arrival> { };

TEST_P(ReadInteger, ValueCodeAndWhatIsLeft)
{
    for (const auto& past : pasts) {
        for (const auto& c : integer_cases) {
            SCOPED_TRACE(testing::PrintToString(c.input) + ", then " + testing::PrintToString(past));
            start(c.input, GetParam(), past);
            EXPECT_EQ(con::read_integer(con::input), c.value);
            EXPECT_EQ(con::detail::pending_io_error, c.code);
            EXPECT_EQ(scripted::unread(), c.unread);
        }
    }
}

// The same tokens after one already read, where the inline read meets them in the buffer.
TEST_P(ReadInteger, ASecondTokenReadsAsTheFirst)
{
    for (const auto& past : pasts) {
        for (const auto& c : integer_cases) {
            SCOPED_TRACE(testing::PrintToString(c.input) + ", then " + testing::PrintToString(past));
            start("0 " + c.input, GetParam(), past);
            EXPECT_EQ(con::read_integer(con::input), 0);
            EXPECT_EQ(con::read_integer(con::input), c.value);
            EXPECT_EQ(con::detail::pending_io_error, c.code);
            EXPECT_EQ(scripted::unread(), c.unread);
        }
    }
}

TEST_P(ReadInteger, TokensAcrossLines)
{
    start("3\r\n15\r\n4 20\r\n", GetParam());
    EXPECT_EQ(con::read_integer(con::input), 3);
    EXPECT_EQ(con::read_integer(con::input), 15);
    con::discard_line(con::input);
    EXPECT_EQ(con::detail::pending_io_error, 0);
    EXPECT_EQ(scripted::unread(), "4 20\r\n");
}

TEST_P(ReadInteger, AfterAFailureTheStatementReadsNothing)
{
    start("x 5\r\nrest\r\n", GetParam());
    EXPECT_EQ(con::read_integer(con::input), 0);
    int reads = script.reads;
    EXPECT_EQ(con::read_integer(con::input), 0);
    con::discard_line(con::input);
    EXPECT_EQ(con::detail::pending_io_error, 106);
    EXPECT_EQ(script.reads, reads);
    EXPECT_EQ(scripted::unread(), " 5\r\nrest\r\n");
}

// Input that never brings a separator (/dev/zero, an endless pipe): the read fails at the byte
// that makes the token too long, and reads nothing after it.
TEST_P(ReadInteger, AnEndlessTokenEndsAtItsByteTooMany)
{
    for (std::uint64_t digits : {std::uint64_t{256}, std::uint64_t{300}, UINT64_MAX}) {
        SCOPED_TRACE(digits);
        scripted::start({.input_kind = GetParam().kind,
                         .chunk = GetParam().chunk,
                         .filler = repeat('0', 64),
                         .filler_bytes = digits});
        EXPECT_EQ(con::read_integer(con::input), 0);
        EXPECT_EQ(con::detail::pending_io_error, 106);
        EXPECT_LE(script.delivered, 256u);
        const auto& in = con::detail::state(con::input);
        EXPECT_EQ(script.delivered - static_cast<std::uint64_t>(in.read_end - in.position), 256u);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ReadInteger, testing::ValuesIn(arrivals), arrival_name);

// ---- read line, then discard line ----

struct LineCase {
    std::string input;
    std::string line;
    std::string after_read;
    std::string after_discard;
};

const LineCase line_cases[] = {
    {"hello world\r\nnext", "hello world", "\r\nnext", "next"},
    {"\r\nx", "", "\r\nx", "x"},
    {"", "", "", ""},
    {"abc", "abc", "", ""},
    {repeat('x', 300) + "\r\nnext", repeat('x', 255), repeat('x', 45) + "\r\nnext", "next"},
    {repeat('y', 255) + "\r\nnext", repeat('y', 255), "\r\nnext", "next"},
    {repeat('z', 256) + "\nnext", repeat('z', 255), "z\nnext", "next"},
    {"x\ty\x1Az\rq", "x\ty\x1Az", "\rq", "q"},
    {std::string("a\0b\x82\xFF\n", 6) + "c", std::string("a\0b\x82\xFF", 5), "\nc", "c"},
    {"  lead and trail  \nx", "  lead and trail  ", "\nx", "x"},
    // Bytes that differ from a line end in their top bit alone, a word of them and more.
    {repeat('\x8A', 9) + repeat('\x8D', 9) + "\r\nq", repeat('\x8A', 9) + repeat('\x8D', 9), "\r\nq", "q"},
};

class ReadLine : public testing::TestWithParam<Arrival> { };

TEST_P(ReadLine, LineAndWhatIsLeft)
{
    for (const auto& past : pasts) {
        for (const auto& c : line_cases) {
            SCOPED_TRACE(testing::PrintToString(c.input) + ", then " + testing::PrintToString(past));
            start(c.input, GetParam(), past);
            con::Text line("stale");
            con::read_line(con::input, line, 255);
            EXPECT_EQ(std::string(line.view()), c.line);
            EXPECT_EQ(scripted::unread(), c.after_read);
            con::discard_line(con::input);
            EXPECT_EQ(scripted::unread(), c.after_discard);
            EXPECT_EQ(con::detail::pending_io_error, 0);
        }
    }
}

// A line end found wherever it falls among the bytes scanned together (with more than a word's
// bytes after it, so that a word holds it at each of its places), by read line and discard line.
TEST_P(ReadLine, EndsAtALineEndAtAnyOffset)
{
    const std::string after = "\n\r" + repeat('b', 16);
    for (std::size_t n = 0; n <= 40; ++n) {
        for (std::string end : {"\r\n", "\n", "\rx"}) {
            SCOPED_TRACE(testing::Message() << n << " bytes, then " << testing::PrintToString(end));
            start(repeat('a', n) + end + after, GetParam());
            con::Text line;
            con::read_line(con::input, line, 255);
            EXPECT_EQ(std::string(line.view()), repeat('a', n));
            EXPECT_EQ(scripted::unread(), end + after);
            start(repeat('a', n) + end + after, GetParam());
            con::discard_line(con::input);
            EXPECT_EQ(scripted::unread(), (end == "\rx" ? "x" : "") + after);
        }
    }
}

TEST_P(ReadLine, KeepsAtMostItsCapacity)
{
    start("abcdef\r\n", GetParam());
    con::Text line;
    con::read_line(con::input, line, 4);
    EXPECT_EQ(std::string(line.view()), "abcd");
    EXPECT_EQ(scripted::unread(), "ef\r\n");
}

// A capacity above what a line can hold takes no byte that the line would drop.
TEST_P(ReadLine, ACapacityAboveTheLinesKeeps255)
{
    start(repeat('x', 300) + "\r\n", GetParam());
    con::Text line;
    con::read_line(con::input, line, 1000);
    EXPECT_EQ(std::string(line.view()), repeat('x', 255));
    EXPECT_EQ(scripted::unread(), repeat('x', 45) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ReadLine, testing::ValuesIn(arrivals), arrival_name);

// ---- discard line alone ----

struct DiscardCase {
    std::string input;
    std::string unread;
};

const DiscardCase discard_cases[] = {
    {"abc\r\ndef", "def"},
    {"abc\rdef", "def"},
    {"abc\ndef", "def"},
    {"abc\n\rdef", "\rdef"},
    {"\r\n\r\n", "\r\n"},
    {"abc", ""},
    {"", ""},
    {"\r", ""},
    {"\n\n", "\n"},
    {"abc\r", ""},
};

class DiscardLine : public testing::TestWithParam<Arrival> { };

TEST_P(DiscardLine, ConsumesThroughTheLineEnd)
{
    for (const auto& past : pasts) {
        for (const auto& c : discard_cases) {
            SCOPED_TRACE(testing::PrintToString(c.input) + ", then " + testing::PrintToString(past));
            start(c.input, GetParam(), past);
            con::discard_line(con::input);
            EXPECT_EQ(scripted::unread(), c.unread);
            EXPECT_EQ(con::detail::pending_io_error, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, DiscardLine, testing::ValuesIn(arrivals), arrival_name);

// ---- refills ----

TEST(Refill, ADeviceGivesOneLinePerRead)
{
    start("12\r\n34\r\n", {"device", Kind::character_device, INT_MAX});
    EXPECT_EQ(con::read_integer(con::input), 12);
    EXPECT_EQ(script.reads, 1);
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 1);  // the line end came with the line
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 2);  // an empty buffer waits for the next line
}

TEST(Refill, AFileIsReadUntilTheBufferIsFullOrInputEnds)
{
    start(repeat('1', 300), {"file", Kind::file, 100});
    con::Text line;
    con::read_line(con::input, line, 10);
    EXPECT_EQ(script.reads, 3);  // 100 + 100 + 56 bytes
    EXPECT_EQ(con::detail::state(con::input).read_end, 256);
}

// A caller that writes a line and waits for the answer gets it: nothing waits for more bytes.
TEST(Refill, APipeGivesWhatOneReadDelivers)
{
    start("77\n\n", {"pipe", Kind::pipe, 3});
    EXPECT_EQ(con::read_integer(con::input), 77);
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 1);
    EXPECT_EQ(con::detail::state(con::input).read_end, 3);
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 2);
    EXPECT_EQ(scripted::unread(), "");
}

// A line that fills its capacity as a refill ends takes no further read: at a terminal or over a
// pipe, that read would wait for the next line.
TEST(Refill, AFullLineReadsNoFurther)
{
    start(repeat('x', 255) + "\r\nnext", {"pipe255", Kind::pipe, 255});
    con::Text line;
    con::read_line(con::input, line, 255);
    EXPECT_EQ(line.size(), 255);
    EXPECT_EQ(script.reads, 1);
}

TEST(Refill, TheKindOfHandleIsAskedAtEveryRefill)
{
    start("1\n2\n", {"device", Kind::character_device, INT_MAX});
    con::read_integer(con::input);
    con::discard_line(con::input);
    con::read_integer(con::input);
    EXPECT_EQ(script.kind_queries, 2);
}

TEST(Refill, EndOfInputIsNotRemembered)
{
    start("", {"device", Kind::character_device, INT_MAX});
    con::discard_line(con::input);
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 2);
}

// An empty read (the end of input, or an empty message on a socket that keeps them) ends the line:
// the statement's discard line reads no further, and the next statement reads again.
TEST(Refill, AnEmptyReadEndsTheStatementsLine)
{
    start("42", {"pipe", Kind::pipe, INT_MAX});
    EXPECT_EQ(con::read_integer(con::input), 42);
    EXPECT_EQ(script.reads, 2);
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 2);
    con::discard_line(con::input);
    EXPECT_EQ(script.reads, 3);
}

struct ReadFailure {
    const char* name;
    Kind kind;
    std::uint32_t error;
    std::uint16_t line_code;     // what read line leaves pending
    std::uint16_t integer_code;  // what read integer leaves pending
};

const ReadFailure read_failures[] = {
    {"invalid handle", Kind::file, 6, 6, 106},
    {"general failure", Kind::file, 31, 162, 106},
    {"sharing", Kind::file, 32, 5, 106},
    {"pipe failure", Kind::pipe, 6, 6, 106},
    {"broken pipe is the end", Kind::pipe, 109, 0, 106},
    {"device failure", Kind::character_device, 6, 6, 106},
    {"device broken pipe", Kind::character_device, 109, 109, 106},
};

TEST(Refill, AFailedReadIsMappedAndANumberIsStillMissing)
{
    for (const auto& f : read_failures) {
        SCOPED_TRACE(f.name);
        scripted::start({.input = "", .input_kind = f.kind, .read_error = f.error});
        con::Text line;
        con::read_line(con::input, line, 255);
        EXPECT_EQ(con::detail::pending_io_error, f.line_code);
        scripted::start({.input = "", .input_kind = f.kind, .read_error = f.error});
        EXPECT_EQ(con::read_integer(con::input), 0);
        EXPECT_EQ(con::detail::pending_io_error, f.integer_code);
    }
}

TEST(Refill, BytesBeforeAFailureAreKept)
{
    scripted::start({.input = "42", .chunk = 1, .read_error = 6});
    EXPECT_EQ(con::read_integer(con::input), 42);
    EXPECT_EQ(con::detail::pending_io_error, 6);
}

// More than 2^31 bytes through each read operation: no count on the input side can overflow.
constexpr std::uint64_t beyond_31_bits = (std::uint64_t{1} << 31) + 4096;

TEST(EndlessInput, ReadIntegerSkipsSeparatorsWithoutEnd)
{
    scripted::start({.input = "42\r\n", .filler = repeat(' ', 4095) + "\n", .filler_bytes = beyond_31_bits});
    EXPECT_EQ(con::read_integer(con::input), 42);
    EXPECT_EQ(con::detail::pending_io_error, 0);
    EXPECT_EQ(scripted::unread(), "\r\n");
}

TEST(EndlessInput, DiscardLineGoesOnToTheLineEnd)
{
    scripted::start({.input = "\nnext", .filler = repeat('x', 4096), .filler_bytes = beyond_31_bits});
    con::discard_line(con::input);
    EXPECT_EQ(con::detail::pending_io_error, 0);
    EXPECT_EQ(scripted::unread(), "next");
}

TEST(EndlessInput, ReadLineKeepsItsCapacityOfAnEndlessLine)
{
    scripted::start({.input = "\nnext\n", .filler = repeat('x', 4096), .filler_bytes = beyond_31_bits});
    con::Text line;
    con::read_line(con::input, line, 255);
    EXPECT_EQ(std::string(line.view()), repeat('x', 255));
    con::discard_line(con::input);
    con::read_line(con::input, line, 255);  // the line after it, past 2^31 bytes
    EXPECT_EQ(std::string(line.view()), "next");
    EXPECT_EQ(con::detail::pending_io_error, 0);
}

TEST(Direction, ReadingAStreamNotOpenForInput)
{
    scripted::start();
    con::detail::state(con::input).direction = con::detail::Direction::output;
    EXPECT_EQ(con::read_integer(con::input), 0);
    EXPECT_EQ(con::detail::pending_io_error, 104);
    scripted::start();
    con::detail::state(con::input).direction = con::detail::Direction::closed;
    con::discard_line(con::input);
    EXPECT_EQ(con::detail::pending_io_error, 103);
}

// A line read with an error pending, or from a stream not open for input, takes nothing.
TEST(Direction, ALineReadThatMayNotGoOnTakesNothing)
{
    con::Text line("old");
    scripted::start({.input = "abc\r\n"});
    con::detail::pending_io_error = 106;
    con::read_line(con::input, line, 255);
    EXPECT_EQ(std::string(line.view()), "");
    EXPECT_EQ(scripted::unread(), "abc\r\n");
    scripted::start({.input = "abc\r\n"});
    con::detail::state(con::input).direction = con::detail::Direction::output;
    con::read_line(con::input, line, 255);
    EXPECT_EQ(con::detail::pending_io_error, 104);
    EXPECT_EQ(std::string(line.view()), "");
}

TEST(Direction, AnOutputStreamHoldingDigitsIsNotRead)
{
    scripted::start();
    con::write_text(con::output, 0, "12 \r\n");  // held in its buffer until the statement ends
    EXPECT_EQ(con::read_integer(con::output), 0);
    EXPECT_EQ(con::detail::pending_io_error, 104);
    con::detail::pending_io_error = 0;
    con::discard_line(con::output);
    EXPECT_EQ(con::detail::pending_io_error, 104);
}

}  // namespace
