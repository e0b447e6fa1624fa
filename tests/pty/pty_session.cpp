// Runs a program on a pseudo-terminal as a person would, following a script of steps:
//   pty_session [--with=WORD]... [--arg=WORD]... [--drawn] PROGRAM VAR=VALUE... -- STEP...
// The program's environment is PATH and the given variables; --with words come before the program
// on its command line (an emulator, such as wine), --arg words after it, its arguments. --drawn is for a
// console that draws its screen with cursor-control sequences (Wine's): the screen is compared as a person
// reads it (below). Steps:
//   expect:TEXT   TEXT appears on the screen, after what the last expect matched (5 s at most;
//                 20 s with --drawn)
//   type:TEXT     TEXT is typed, then Enter
//   ctrl-d        the end-of-input key
//   ctrl-z        the byte Ctrl-Z, with no Enter
//   no-signal-keys  the terminal's signal keys off (stty -isig), so that Ctrl-Z is typed, not a signal
//   waits         the program is still running, waiting for input
//   exit:N        the program ends with exit code N
//   count:N:TEXT  the screen shows TEXT N times in all (after exit: the whole run)
// Prints what went wrong, and the screen, on failure; exits 0 when every step held.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int master = -1;
pid_t child = -1;
std::string screen;
std::size_t seen = 0;  // what the last expect matched ends here
bool drawn = false;

// How long a step waits for the program. Wine's console, just after its prefix was made, has
// been seen to take seconds to take in a typed line.
std::chrono::seconds patience() { return std::chrono::seconds(drawn ? 20 : 5); }

// Blanks before a line end, or at the end, are not there for a reader; nor is a carriage return
// that follows another.
std::string as_seen(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\r') {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (!out.empty() && out.back() == '\r') continue;
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The screen of a drawing console as a person reads it: a cursor moved right stands for blanks,
// clearing to the end of a line and showing or hiding the cursor leave nothing to read, and
// blanks at the end of a line are not seen.
std::string as_read(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\x1b' || i + 1 >= s.size() || s[i + 1] != '[') {
            out += s[i];
            continue;
        }
        std::size_t end = i + 2;
        while (end < s.size() && !(s[end] >= 0x40 && s[end] <= 0x7e)) ++end;
        if (end == s.size()) break;  // a sequence not complete yet
        if (s[end] == 'C')
            out.append(static_cast<std::size_t>(std::max(1, std::atoi(s.c_str() + i + 2))), ' ');
        i = end;
    }
    return as_seen(out);
}

const std::string& view()
{
    static std::string read;
    if (!drawn) return screen;
    read = as_read(screen);
    return read;
}

// Takes in what the program has written, for up to `ms` milliseconds; false once it has ended.
bool pump(int ms)
{
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;  // the terminal's other side is closed
    screen.append(buf, static_cast<std::size_t>(n));
    return true;
}

bool expect(const std::string& wanted)
{
    const std::string text = drawn ? as_seen(wanted) : wanted;
    auto deadline = std::chrono::steady_clock::now() + patience();
    for (;;) {
        auto at = view().find(text, seen);
        if (at != std::string::npos) {
            seen = at + text.size();
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline || !pump(50))
            return view().find(text, seen) != std::string::npos;
    }
}

// A drawing console puts the terminal out of canonical mode when it first reads, which may be
// after its program's first output: typing earlier would meet the terminal's own line editing.
void await_raw_mode()
{
    auto deadline = std::chrono::steady_clock::now() + patience();
    termios mode{};
    while (tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON)
           && std::chrono::steady_clock::now() < deadline)
        pump(20);
}

void type(const std::string& text)
{
    if (drawn) await_raw_mode();
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = write(master, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool no_signal_keys()
{
    termios mode{};
    if (tcgetattr(master, &mode) != 0) return false;
    mode.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    return tcsetattr(master, TCSANOW, &mode) == 0;
}

bool count(const std::string& step)
{
    auto colon = step.find(':');
    if (colon == std::string::npos) return false;
    const std::string text = step.substr(colon + 1);
    std::size_t n = 0;
    for (auto at = view().find(text); at != std::string::npos; at = view().find(text, at + text.size())) ++n;
    return n == static_cast<std::size_t>(std::atoi(step.c_str()));
}

bool waits()
{
    for (int i = 0; i < 6; ++i) pump(50);
    return waitpid(child, nullptr, WNOHANG) == 0;
}

// Takes in what is still on its way after the program has ended (a drawing console draws after
// it), until the terminal is closed or has been quiet for a moment. Not until it is closed: a
// process that the program's platform started may keep it open.
void drain()
{
    auto deadline = std::chrono::steady_clock::now() + patience();
    std::size_t before = 0;
    do {
        before = screen.size();
        if (!pump(300)) return;
    } while (screen.size() != before && std::chrono::steady_clock::now() < deadline);
}

bool exits(int code)
{
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + patience();
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pump(20);
    }
    drain();
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::string shown(const std::string& s)
{
    std::string out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n\n";
        else if (c < 0x20) out.append(1, '^').append(1, static_cast<char>(c + 64));
        else out.append(1, static_cast<char>(c));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> command, arguments;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; ++i) {
        if (std::strncmp(argv[i], "--with=", 7) == 0) command.emplace_back(argv[i] + 7);
        else if (std::strncmp(argv[i], "--arg=", 6) == 0) arguments.emplace_back(argv[i] + 6);
        else if (std::strcmp(argv[i], "--drawn") == 0) drawn = true;
    }
    if (i < argc) command.emplace_back(argv[i++]);
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) env.push_back(argv[i]);
    if (i == argc) {
        std::fputs(
            "usage: pty_session [--with=WORD]... [--arg=WORD]... [--drawn] PROGRAM VAR=VALUE... -- STEP...\n",
            stderr);
        return 2;
    }

    // A drawing console breaks a line wider than its window into rows of its own: a window wider
    // than any line of the sessions keeps each line on one row.
    winsize size{24, static_cast<unsigned short>(drawn ? 400 : 80), 0, 0};
    child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return 2;
    if (child == 0) {
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> args;
        for (auto& word : command) args.push_back(word.data());
        args.push_back(nullptr);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }

    for (++i; i < argc; ++i) {
        std::string step = argv[i];
        bool held = true;
        if (step.rfind("expect:", 0) == 0) held = expect(step.substr(7));
        else if (step.rfind("type:", 0) == 0) type(step.substr(5).append(1, '\r'));
        else if (step == "ctrl-d") type("\x04");
        else if (step == "ctrl-z") type("\x1a");
        else if (step == "no-signal-keys") held = no_signal_keys();
        else if (step == "waits") held = waits();
        else if (step.rfind("exit:", 0) == 0) held = exits(std::atoi(step.c_str() + 5));
        else if (step.rfind("count:", 0) == 0) held = count(step.substr(6));
        else held = false;
        if (!held) {
            std::printf("step %s did not hold; the screen:\n%s\n", shown(step).c_str(),
                        shown(screen).c_str());
            if (drawn) std::printf("as read:\n%s\n", shown(view()).c_str());
            if (step.rfind("expect:", 0) == 0) {
                // What was looked for, and what came instead, side by side.
                std::printf("expected:\n%s\nafter the last match:\n%s\n", shown(step.substr(7)).c_str(),
                            shown(view().substr(std::min(seen, view().size()))).c_str());
            }
            kill(child, SIGKILL);
            return 1;
        }
    }
    kill(child, SIGKILL);
    return 0;
}
