// Runs a Windows program with its standard input a message-mode named pipe:
//   message_pipe PROGRAM FILE...
// Each FILE's bytes are one message, written in order; then the pipe's end is closed. Standard
// output and error are this launcher's. Exits with the program's exit code (125: no start).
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: message_pipe PROGRAM FILE...\n");
        return 125;
    }
    std::string name = "\\\\.\\pipe\\message_pipe_" + std::to_string(GetCurrentProcessId());
    HANDLE server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_MESSAGE | PIPE_WAIT, 1,
                                     1 << 17, 1 << 17, 0, nullptr);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE client = CreateFileA(name.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, &inherit,
                                OPEN_EXISTING, 0, nullptr);
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (server == INVALID_HANDLE_VALUE || client == INVALID_HANDLE_VALUE
        || !SetNamedPipeHandleState(client, &mode, nullptr, nullptr)) {
        std::fprintf(stderr, "message_pipe: no message pipe (error %lu)\n", GetLastError());
        return 125;
    }

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = client;
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string command = std::string("\"") + argv[1] + "\"";
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(argv[1], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &child)) {
        std::fprintf(stderr, "message_pipe: %s does not start (error %lu)\n", argv[1], GetLastError());
        return 125;
    }
    CloseHandle(client);

    // A program that has ended early leaves the rest unwritten: the writes fail, and that is all.
    for (int i = 2; i < argc; ++i) {
        std::string message = contents(argv[i]);
        DWORD written = 0;
        if (!WriteFile(server, message.data(), static_cast<DWORD>(message.size()), &written, nullptr)) break;
    }
    FlushFileBuffers(server);
    CloseHandle(server);

    DWORD code = 125;
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &code);
    return static_cast<int>(code);
}
