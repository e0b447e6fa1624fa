// The Windows side of the seam on real handles, call by call, and the runtime over it as a program
// runs it: each standard handle set to a file, a pipe, a message-mode pipe, NUL, the console or no
// handle at all, then the streams bound and read or written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "console/console.h"
#include "console/platform.h"
#include "console/runtime.h"
#include "console/stream.h"

// The linker's symbol at the start of this executable's loaded image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

namespace platform = con::platform;
using platform::Kind;

// A handle closed when it goes out of scope.
struct Owned {
    HANDLE h = nullptr;
    Owned() = default;
    explicit Owned(HANDLE handle) : h(handle) { }
    // Not copyable, so each handle is closed by one owner only.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { close(); }
    void close()
    {
        // Failed `CreateFile` calls yield `INVALID_HANDLE_VALUE`, which is skipped like null.
        // Clearing `h` makes a later destructor call do nothing.
        if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = nullptr;
    }
    // The raw handle value is what the platform calls take as a `Handle`.
    platform::Handle seam() const { return reinterpret_cast<platform::Handle>(h); }
};

struct Pipe {
    Owned read, write;
    Pipe()
    {
        HANDLE r = nullptr, w = nullptr;
        // An anonymous pipe with the default buffer size and no inheritance.
        EXPECT_TRUE(CreatePipe(&r, &w, nullptr, 0));
        read.h = r;
        write.h = w;
    }
};

// A message-mode named pipe: the server end reads whole messages, the client end writes them.
struct MessagePipe {
    Owned server, client;
    MessagePipe()
    {
        // The process id and tick count keep runs in separate processes from sharing a pipe name.
        std::string name = "\\\\.\\pipe\\console-unit-" + std::to_string(GetCurrentProcessId()) + "-"
            + std::to_string(GetTickCount());
        // One instance, inbound only, reading in message mode with a 4096-byte input buffer. It
        // must exist before the client below opens it by name.
        server.h
            = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND,
                               PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 0, 4096, 0, nullptr);
        EXPECT_NE(server.h, INVALID_HANDLE_VALUE);
        client.h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(client.h, INVALID_HANDLE_VALUE);
    }
    void send(const std::string& message)
    {
        DWORD n = 0;
        // On a message-mode pipe, each `WriteFile` is one message.
        EXPECT_TRUE(WriteFile(client.h, message.data(), static_cast<DWORD>(message.size()), &n, nullptr));
    }
};

// A file of its own in the temporary folder, removed when closed.
Owned temporary_file(const std::string& content = "")
{
    char folder[MAX_PATH], path[MAX_PATH];
    EXPECT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    // Creates an empty uniquely named file; the `CREATE_ALWAYS` below reopens it for delete on
    // close.
    EXPECT_NE(GetTempFileNameA(folder, "cu", 0, path), 0u);
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &n, nullptr));
    // Rewinds so that the first read starts at `content`.
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    return Owned(h);
}

// The console's input or output buffer (CONIN$, CONOUT$); an invalid handle without a console.
Owned console(const char* name)
{
    // Sharing read and write lets it open alongside handles the process already holds on the
    // console.
    return Owned(CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
}

std::string bytes(const std::uint8_t* buf, const platform::Transfer& t)
{
    // A failed transfer's zero or negative count gives an empty string.
    return std::string(reinterpret_cast<const char*>(buf),
                       static_cast<std::size_t>(t.count > 0 ? t.count : 0));
}

// The standard handles set, then the streams bound as at a program's start; put back afterwards.
class Bound : public testing::Test {
protected:
    void bind(HANDLE in, HANDLE out)
    {
        SetStdHandle(STD_INPUT_HANDLE, in);
        SetStdHandle(STD_OUTPUT_HANDLE, out);
        // Called a second time in one test, it binds the streams afresh to the new handles.
        con::startup({0, UINTPTR_MAX, UINTPTR_MAX});  // no chain end: no program body runs here
    }
    void TearDown() override
    {
        // Runs before the handles are put back, so no handler outlives the test.
        platform::remove_fault_handler();
        SetStdHandle(STD_INPUT_HANDLE, saved_in);
        SetStdHandle(STD_OUTPUT_HANDLE, saved_out);
    }
    // The error the runtime holds from its stream calls; these tests expect 0, 6, 101 or 106.
    std::uint16_t pending() const { return con::detail::pending_io_error; }

private:
    // Taken when the fixture is built, before any `bind` changes them.
    HANDLE saved_in = GetStdHandle(STD_INPUT_HANDLE), saved_out = GetStdHandle(STD_OUTPUT_HANDLE);
};

// ---- the calls ----

TEST(WindowsKind, OfEachHandle)
{
    Owned file = temporary_file(),
          nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    Pipe pipe;
    MessagePipe messages;
    EXPECT_EQ(platform::kind(file.seam()), Kind::file);
    EXPECT_EQ(platform::kind(pipe.read.seam()), Kind::pipe);
    EXPECT_EQ(platform::kind(pipe.write.seam()), Kind::pipe);
    EXPECT_EQ(platform::kind(messages.server.seam()), Kind::pipe);
    EXPECT_EQ(platform::kind(nul.seam()), Kind::character_device);
    // Handle 0 gives no type that tells it apart from a file, so the call answers `file`.
    EXPECT_EQ(platform::kind(0), Kind::file);  // no handle: nothing tells it from a file
}

// Wine gives a process a console only when it starts at a terminal: unit.windows_console runs this
// case at one (CONSOLE_UNIT_AT_TERMINAL set), where no console is a failure.
TEST(WindowsKind, OfTheConsole)
{
    Owned in = console("CONIN$"), out = console("CONOUT$");
    // Skips only when there is no console and the run is not marked as being at a terminal.
    if (out.h == INVALID_HANDLE_VALUE && GetEnvironmentVariableA("CONSOLE_UNIT_AT_TERMINAL", nullptr, 0) == 0)
        GTEST_SKIP() << "no console: not started at a terminal (unit.windows_console starts it at one)";
    ASSERT_NE(out.h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::kind(in.seam()), Kind::character_device);
    EXPECT_EQ(platform::kind(out.seam()), Kind::character_device);
}

TEST(WindowsStandardHandle, IsTheProcessOwn)
{
    Pipe pipe;
    HANDLE saved = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, pipe.read.h);
    EXPECT_EQ(platform::standard_handle(platform::Standard::input), pipe.read.seam());
    SetStdHandle(STD_INPUT_HANDLE, saved);
    EXPECT_EQ(platform::standard_handle(platform::Standard::output),
              reinterpret_cast<platform::Handle>(GetStdHandle(STD_OUTPUT_HANDLE)));
    EXPECT_EQ(platform::standard_handle(platform::Standard::error),
              reinterpret_cast<platform::Handle>(GetStdHandle(STD_ERROR_HANDLE)));
}

// A message longer than the read: the bytes that fit are a read, the rest comes with the next.
TEST(WindowsRead, AMessageLongerThanTheReadComesInReads)
{
    MessagePipe pipe;
    pipe.send("hello world");
    pipe.send("!");
    std::uint8_t buf[5];
    // The 11-byte message comes in pieces of 5, 5 and 1. "!" then comes by itself, so a read never
    // joins two messages.
    for (const char* expected : {"hello", " worl", "d", "!"}) {
        platform::Transfer t = platform::read(pipe.server.seam(), buf, sizeof buf);
        EXPECT_EQ(t.error, 0u);
        EXPECT_EQ(bytes(buf, t), expected);
    }
}

TEST(WindowsRead, APipeWhoseWriterClosedEndsWithBrokenPipe)
{
    Pipe pipe;
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(pipe.write.h, "ab", 2, &n, nullptr));
    pipe.write.close();
    std::uint8_t buf[8];
    platform::Transfer t = platform::read(pipe.read.seam(), buf, sizeof buf);
    EXPECT_EQ(bytes(buf, t), "ab");
    // After the buffered bytes, a closed writer is an error (broken pipe), not the plain end that
    // a file gives.
    t = platform::read(pipe.read.seam(), buf, sizeof buf);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.error, platform::error_broken_pipe);
}

TEST(WindowsRead, AFileDeliversWhatIsAskedUntilItEnds)
{
    Owned file = temporary_file("12345");
    std::uint8_t buf[4];
    platform::Transfer t = platform::read(file.seam(), buf, sizeof buf);
    EXPECT_EQ(bytes(buf, t), "1234");
    t = platform::read(file.seam(), buf, sizeof buf);
    EXPECT_EQ(bytes(buf, t), "5");
    // The end of a file is a count of 0 with error 0.
    t = platform::read(file.seam(), buf, sizeof buf);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.error, 0u);
}

TEST(WindowsWrite, AllBytesToAFileAndNul)
{
    Owned file = temporary_file(),
          nul(CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const std::uint8_t text[] = {'a', 'b', 'c'};
    for (const Owned* h : {&file, &nul}) {
        platform::Transfer t = platform::write(h->seam(), text, sizeof text);
        EXPECT_EQ(t.count, 3);
        EXPECT_EQ(t.error, 0u);
    }
}

TEST(WindowsWrite, APipeWhoseReaderClosedFails)
{
    Pipe pipe;
    pipe.read.close();
    const std::uint8_t x = 'x';
    platform::Transfer t = platform::write(pipe.write.seam(), &x, 1);
    EXPECT_EQ(t.count, 0);
    // A write into a pipe whose reader is gone fails with nothing taken and `ERROR_NO_DATA`.
    EXPECT_EQ(t.error, static_cast<std::uint32_t>(ERROR_NO_DATA));
}

TEST(WindowsInvalidHandle, ReadAndWriteFailWithError6)
{
    std::uint8_t buf[4] = {'x'};
    // A null handle and `INVALID_HANDLE_VALUE` fail alike, with error 6 on both read and write.
    for (platform::Handle h :
         {platform::Handle{0}, reinterpret_cast<platform::Handle>(INVALID_HANDLE_VALUE)}) {
        SCOPED_TRACE(h);
        platform::Transfer t = platform::read(h, buf, sizeof buf);
        EXPECT_EQ(t.count, 0);
        EXPECT_EQ(t.error, static_cast<std::uint32_t>(ERROR_INVALID_HANDLE));
        t = platform::write(h, buf, sizeof buf);
        EXPECT_EQ(t.count, 0);
        EXPECT_EQ(t.error, static_cast<std::uint32_t>(ERROR_INVALID_HANDLE));
    }
}

// The address as linked: both builds are linked at 0x00400000, wherever the image was loaded.
TEST(WindowsReportAddress, IsTheAddressAsLinked)
{
    auto base = reinterpret_cast<std::uintptr_t>(&__ImageBase);
    EXPECT_EQ(base, reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr)));
    // The load base maps to 0x00400000 and offsets keep their place: base plus 0x1C8F becomes
    // 0x00401C8F.
    EXPECT_EQ(platform::report_address(base), 0x0040'0000u);
    EXPECT_EQ(platform::report_address(base + 0x1C8F), 0x0040'1C8Fu);
}

// ---- the runtime over them ----

TEST_F(Bound, AMessagePipesLongMessageIsReadWholeAcrossRefills)
{
    MessagePipe pipe;
    // 302 bytes, longer than the 255 a line read takes, so the stream must refill within one
    // message.
    pipe.send(std::string(300, 'a') + "\r\n");
    pipe.send("next\r\n");
    bind(pipe.server.h, GetStdHandle(STD_OUTPUT_HANDLE));
    con::Text line;
    con::read_line(con::input, line, 255);
    EXPECT_EQ(std::string(line.view()), std::string(255, 'a'));
    // Skips the remaining 45 'a's and the CRLF, so the next line is the second message.
    con::discard_line(con::input);
    con::read_line(con::input, line, 255);
    EXPECT_EQ(std::string(line.view()), "next");
    EXPECT_EQ(pending(), 0);
}

TEST_F(Bound, APipeWhoseWriterClosedIsTheEndOfInput)
{
    Pipe pipe;
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(pipe.write.h, "42", 2, &n, nullptr));
    pipe.write.close();
    bind(pipe.read.h, GetStdHandle(STD_OUTPUT_HANDLE));
    EXPECT_EQ(con::read_integer(con::input), 42);
    con::discard_line(con::input);
    EXPECT_EQ(pending(), 0);
    // Starts non-empty, to show that a line read at the end of input empties it.
    con::Text line("stale");
    con::read_line(con::input, line, 255);
    EXPECT_EQ(std::string(line.view()), "");
    EXPECT_EQ(pending(), 0);
    // A number read at the end of input gives 0 and error 106, where the line read above left 0.
    EXPECT_EQ(con::read_integer(con::input), 0);
    EXPECT_EQ(pending(), 106);
}

TEST_F(Bound, AWriteIntoAPipeWhoseReaderClosedIs101)
{
    Pipe pipe;
    pipe.read.close();
    bind(GetStdHandle(STD_INPUT_HANDLE), pipe.write.h);
    // The text waits in the buffer; `end_line` writes it out, and that write failing sets 101.
    con::write_text(con::output, 0, "soixante-dix-sept");
    con::end_line(con::output);
    EXPECT_EQ(pending(), 101);
}

TEST_F(Bound, NoStandardInputIs6ForALineAnd106ForANumber)
{
    bind(nullptr, GetStdHandle(STD_OUTPUT_HANDLE));
    con::Text line;
    con::read_line(con::input, line, 255);
    EXPECT_EQ(pending(), 6);
    // Bound again, so the number read starts from a new binding.
    bind(nullptr, GetStdHandle(STD_OUTPUT_HANDLE));
    EXPECT_EQ(con::read_integer(con::input), 0);
    EXPECT_EQ(pending(), 106);
}

TEST_F(Bound, NoStandardOutputIs101)
{
    bind(GetStdHandle(STD_INPUT_HANDLE), nullptr);
    con::write_text(con::output, 0, "x");
    // `end_write` forces the buffered "x" out to the missing handle.
    con::end_write(con::output);
    EXPECT_EQ(pending(), 101);
}

TEST_F(Bound, AFileIsReadAndWrittenExactly)
{
    // `read_integer` skips the leading spaces and reads 7; `discard_line` drops " rest\r\n"; the
    // line read gets "line two".
    Owned in = temporary_file("  7 rest\r\nline two\r\n"), out = temporary_file();
    bind(in.h, out.h);
    EXPECT_EQ(con::read_integer(con::input), 7);
    con::discard_line(con::input);
    con::Text line;
    con::read_line(con::input, line, 255);
    con::write_text(con::output, 0, line);
    con::end_line(con::output);
    EXPECT_EQ(pending(), 0);
    char buf[32];
    DWORD n = 0;
    // The output file's pointer is at its end after the writes, so it is rewound before the bytes
    // are read back.
    SetFilePointer(out.h, 0, nullptr, FILE_BEGIN);
    EXPECT_TRUE(ReadFile(out.h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "line two\r\n");
}

}  // namespace
