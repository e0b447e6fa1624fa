// The bottom of the POSIX side: the system calls it makes, each returning its result, or the
// negated errno where it fails. The build links one of two routes for most of them: straight to
// the kernel on x86-64 and 64-bit ARM Linux (system_kernel.cpp: no errno, no cancellation point,
// no C library bookkeeping, a few instructions each at every start-up), through the C library
// elsewhere (system_libc.cpp). The calls of message sockets and of waiting (keeps_messages,
// receive_message, wait_until_ready) always go through the C library (system_common.cpp): no
// ordinary run makes them.
#pragma once
#include <csignal>
#include <cstddef>

namespace con::platform::system {

long read(int fd, void* buf, std::size_t size);
long write(int fd, const void* buf, std::size_t size);

// The file type bits of what fd leads to (S_IFMT of st_mode).
long file_type(int fd);

// Whether fd is a terminal.
bool is_terminal(int fd);

// Waits until fd can be read (events POLLIN) or written (POLLOUT); -EINTR when a signal came
// first, another negated errno when it cannot wait at all.
long wait_until_ready(int fd, short events);

// Signal dispositions: a handler with the signal's details, run on the alternate stack; or none.
using Handler = void (*)(int, siginfo_t*, void*);
long catch_signal(int signal, Handler handler);
long ignore_signal(int signal);
long default_signal(int signal);
// Sends the signal to this thread.
long raise_signal(int signal);
long unblock_signals(const int* signals, int count);
long use_alternate_stack(void* stack, std::size_t size);

// Whether fd is a socket that keeps message boundaries (datagram or sequenced packets); and the
// next message on it, taken whole in one call: its first size bytes go to buf, the rest of a
// longer message is lost, and the result is the message's true length.
bool keeps_messages(int fd);
long receive_message(int fd, void* buf, std::size_t size);

[[noreturn]] void exit(int code);

}  // namespace con::platform::system
