// GoogleTest's Notification for a C++ library without std::mutex (MinGW-w64's win32 thread model),
// given to GoogleTest in place of its own: a flag, polled. GoogleTest uses it only in tests of its
// own threads; the unit tests run on one thread.
#pragma once
#include <atomic>

namespace testing::internal {

class Notification {
public:
    void Notify() { notified_ = true; }
    void WaitForNotification()
    {
        while (!notified_) { }
    }

private:
    std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
