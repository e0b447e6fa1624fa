// The code page 852 table and the UTF-8 conversion, against the C library's own converter (as it
// converted on the machine that built the test).
#include <gtest/gtest.h>

#include <string>

#include "console/posix/codepage.h"

namespace {

namespace cp = con::platform::codepage;

// What this machine's iconv made of each byte when the test was built (codepage_table.sh).
const std::string_view cp852_in_utf8[256] = {
#include "cp852_utf8.inc"
};

std::string encode(std::uint8_t byte)
{
    std::uint8_t out[3];
    return std::string(reinterpret_cast<char*>(out), cp::encode(byte, out));
}

std::string decode(const std::string& utf8, std::size_t piece = SIZE_MAX)
{
    cp::Decoder d;
    std::string out;
    for (std::size_t at = 0; at < utf8.size(); at += piece) {
        auto n = std::min(piece, utf8.size() - at);
        std::uint8_t buf[64];
        out.append(reinterpret_cast<char*>(buf),
                   d.decode(reinterpret_cast<const std::uint8_t*>(utf8.data() + at), n, buf));
    }
    std::uint8_t last[1];
    out.append(reinterpret_cast<char*>(last), d.finish(last));
    return out;
}

TEST(CodePage, EveryByteAsIconvConvertsIt)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string byte(1, static_cast<char>(b));
        std::string utf8(cp852_in_utf8[b]);
        EXPECT_EQ(encode(static_cast<std::uint8_t>(b)), utf8);
        EXPECT_EQ(decode(utf8), byte);
        EXPECT_EQ(decode(utf8, 1), byte);  // a byte at a time
    }
}

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::string bytes;
};

const DecodeCase decode_cases[] = {
    {"Hungarian letters",
     "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p",
     "\xB5rv\xA1zt\xFBr\x8B t\x81k\x94rf\xA3r\xA2g\x82p"},
    {"line ends and controls", std::string("a\r\n\t\x1A\x00z", 7), std::string("a\r\n\t\x1A\x00z", 7)},
    {"no such letter", "\xE2\x82\xAC", "?"},  // the euro sign
    {"four bytes, one character", "\xF0\x9F\x98\x80!", "?!"},
    {"lone continuation", "\x80x", "?x"},
    {"overlong", "\xC0\xAF", "??"},
    {"overlong three", "\xE0\x80\xAF", "???"},
    {"surrogate", "\xED\xA0\x80", "???"},
    {"beyond the last", "\xF4\x90\x80\x80", "????"},
    {"cut short by ASCII",
     "\xC3"
     "a",
     "?a"},
    {"cut short by a lead", "\xE2\x82\xC3\xA9", "?\x82"},
    {"cut short by DEL", "\xC3\x7F", "?\x7F"},  // the bytes next to the continuations
    {"cut short by C0", "\xC3\xC0", "??"},
    {"cut short by the end", "ok\xE2\x82", "ok?"},
    {"invalid leads", "\xF8\xFF", "??"},
    // The edges of each length: the first and last character of two, three and four bytes (none
    // in the code page: one '?' each), and the forms just outside them (a '?' per byte).
    {"first of two", "\xC2\x80", "?"},
    {"overlong two", "\xC1\xBF", "??"},
    {"last of two", "\xDF\xBF", "?"},
    {"last of two, a continuation after", "\xDF\xBF\xBF", "??"},
    {"first of three", "\xE0\xA0\x80", "?"},
    {"overlong three, at the edge", "\xE0\x9F\xBF", "???"},
    {"last before the surrogates", "\xED\x9F\xBF", "?"},
    {"first after the surrogates", "\xEE\x80\x80", "?"},
    {"last of three", "\xEF\xBF\xBF", "?"},
    {"last of three, a continuation after", "\xEF\xBF\xBF\xBF", "??"},
    {"first of four", "\xF0\x90\x80\x80", "?"},
    {"overlong four, at the edge", "\xF0\x8F\xBF\xBF", "????"},
    {"last of all", "\xF4\x8F\xBF\xBF", "?"},
    {"lead beyond the last", "\xF5\x80\x80\x80", "????"},
};

TEST(CodePage, DecodingWholeAndInPieces)
{
    for (const auto& c : decode_cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t piece : {SIZE_MAX, std::size_t{1}, std::size_t{2}, std::size_t{3}})
            EXPECT_EQ(decode(c.utf8, piece), c.bytes);
    }
}

TEST(CodePage, ACharacterIsItsByteOrAQuestionMark)
{
    for (char32_t c : {U'\u00E0', U'\u0152', U'\u20AC', U'\u4E2D', U'\U0001F600'})
        EXPECT_EQ(cp::byte_for(c), '?');
    EXPECT_EQ(cp::byte_for(U'\u0080'), '?');   // the first above ASCII is no byte of its own
    EXPECT_EQ(cp::byte_for(U'\u007F'), 0x7F);  // ASCII is itself, to its last
    EXPECT_EQ(cp::byte_for(U'A'), 'A');
    EXPECT_EQ(cp::byte_for(U'\u0151'), 0x8B);  // ő
    EXPECT_EQ(cp::byte_for(U'\u2588'), 0xDB);  // full block
}

}  // namespace
