// Runs a Windows program with its standard input a message-mode named pipe:
//   message_pipe PROGRAM [?]FILE...
// Waits for the program's first output (its prompt), then writes each FILE's bytes as one message,
// in order; after a message given as ?FILE, the next waits for a line of the program's answer, 5 s
// at most. Then the pipe's end is closed. The
// program's standard output is a pipe whose bytes this launcher passes on to its own; standard
// error is this launcher's. Exits with the program's exit code (124: an answer did not come; 125:
// no start).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string contents(const char* path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

HANDLE answers;              // the program's standard output, read here
volatile LONG lines_passed;  // the line ends passed on so far
volatile LONG bytes_passed;

// Passes the program's output on as it comes, counting its lines.
DWORD WINAPI pass_on(void*)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char buf[4096];
    DWORD n = 0, written = 0;
    while (ReadFile(answers, buf, sizeof buf, &n, nullptr) && n > 0) {
        WriteFile(out, buf, n, &written, nullptr);
        InterlockedExchangeAdd(&bytes_passed, static_cast<LONG>(n));
        for (DWORD i = 0; i < n; ++i)
            if (buf[i] == '\n') InterlockedIncrement(&lines_passed);
    }
    return 0;
}

// Whether `count` grows past `before` within 5 s.
bool grows(const volatile LONG& count, LONG before)
{
    for (int waited = 0; waited < 5000; waited += 10) {
        if (count > before) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: message_pipe PROGRAM [?]FILE...\n");
        return 125;
    }
    std::string name = "\\\\.\\pipe\\message_pipe_" + std::to_string(GetCurrentProcessId());
    HANDLE server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_MESSAGE | PIPE_WAIT, 1,
                                     1 << 17, 1 << 17, 0, nullptr);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE client = CreateFileA(name.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, &inherit,
                                OPEN_EXISTING, 0, nullptr);
    DWORD mode = PIPE_READMODE_MESSAGE;
    HANDLE output = nullptr;
    if (server == INVALID_HANDLE_VALUE || client == INVALID_HANDLE_VALUE
        || !SetNamedPipeHandleState(client, &mode, nullptr, nullptr)
        || !CreatePipe(&answers, &output, &inherit, 0)
        || !SetHandleInformation(answers, HANDLE_FLAG_INHERIT, 0)) {
        std::fprintf(stderr, "message_pipe: no message pipe (error %lu)\n", GetLastError());
        return 125;
    }

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = client;
    start.hStdOutput = output;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string command = std::string("\"") + argv[1] + "\"";
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(argv[1], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &child)) {
        std::fprintf(stderr, "message_pipe: %s does not start (error %lu)\n", argv[1], GetLastError());
        return 125;
    }
    CloseHandle(client);
    CloseHandle(output);
    HANDLE passing = CreateThread(nullptr, 0, pass_on, nullptr, 0, nullptr);

    // A program that has ended early leaves the rest unwritten: the writes fail, and that is all.
    bool waiting_met = grows(bytes_passed, 0);
    for (int i = 2; i < argc && waiting_met; ++i) {
        bool wait = argv[i][0] == '?';
        std::string message = contents(argv[i] + (wait ? 1 : 0));
        LONG before = lines_passed;
        DWORD written = 0;
        if (!WriteFile(server, message.data(), static_cast<DWORD>(message.size()), &written, nullptr)) break;
        if (wait && !grows(lines_passed, before)) {
            std::fprintf(stderr, "message_pipe: no answer to message %d within 5 s\n", i - 1);
            TerminateProcess(child.hProcess, 124);
            waiting_met = false;
        }
    }
    FlushFileBuffers(server);
    CloseHandle(server);

    DWORD code = 125;
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &code);
    WaitForSingleObject(passing, INFINITE);
    return waiting_met ? static_cast<int>(code) : 124;
}
