// The system calls of message sockets and of waiting, on real descriptors of each kind.
#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "console/posix/system.h"

namespace {

namespace sys = con::platform::system;

struct Pair {
    int ends[2] = {-1, -1};
    ~Pair()
    {
        for (int fd : ends)
            if (fd >= 0) close(fd);
    }
};

// Only sockets that keep message boundaries are read a message at a time.
TEST(System, WhichDescriptorsKeepMessages)
{
    struct Case {
        const char* name;
        int type;  // a socket type, or 0 for a pipe
        bool keeps;
    };
    for (const Case& c :
         {Case{"stream socket", SOCK_STREAM, false}, Case{"sequenced packets", SOCK_SEQPACKET, true},
          Case{"datagrams", SOCK_DGRAM, true}, Case{"pipe", 0, false}}) {
        SCOPED_TRACE(c.name);
        Pair p;
        ASSERT_EQ(c.type != 0 ? socketpair(AF_UNIX, c.type, 0, p.ends) : pipe(p.ends), 0);
        EXPECT_EQ(sys::keeps_messages(p.ends[0]), c.keeps);
    }
    EXPECT_FALSE(sys::keeps_messages(-1));
}

// A message is taken whole in one call, which tells its true length even where the buffer is
// shorter: the next call takes the next message.
TEST(System, AMessageTellsItsTrueLength)
{
    Pair p;
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, p.ends), 0);
    ASSERT_EQ(write(p.ends[1], "0123456789", 10), 10);
    ASSERT_EQ(write(p.ends[1], "ab", 2), 2);
    char buf[4];
    EXPECT_EQ(sys::receive_message(p.ends[0], buf, sizeof buf), 10);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(sys::receive_message(p.ends[0], buf, sizeof buf), 2);
    close(p.ends[1]);
    p.ends[1] = -1;
    EXPECT_EQ(sys::receive_message(p.ends[0], buf, sizeof buf), 0);  // the writer gone: the end
    EXPECT_EQ(sys::receive_message(-1, buf, sizeof buf), -EBADF);
}

// A descriptor ready at once is no wait.
TEST(System, AWaitEndsWhenTheDescriptorIsReady)
{
    Pair p;
    ASSERT_EQ(pipe(p.ends), 0);
    EXPECT_EQ(sys::wait_until_ready(p.ends[1], POLLOUT), 0);
    ASSERT_EQ(write(p.ends[1], "x", 1), 1);
    EXPECT_EQ(sys::wait_until_ready(p.ends[0], POLLIN), 0);
}

}  // namespace
