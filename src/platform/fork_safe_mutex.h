// A mutex that the process holds while it forks. fork copies only the thread that calls it, so
// a lock that another thread held at that moment would stay taken in the child for good, and
// the child's first call that needs it would wait forever. Before the process forks, the thread
// that forks takes every mutex of this kind; after it, the parent and the child free them, and
// the child finds each free and what it guards whole. Processes on Windows do not fork: there it
// is a plain mutex.
#pragma once

#include <mutex>

namespace telvo::platform {

#ifdef _WIN32
using ForkSafeMutex = std::mutex;
#else
class ForkSafeMutex {
  public:
    ForkSafeMutex();
    ~ForkSafeMutex();
    ForkSafeMutex(const ForkSafeMutex&) = delete;
    ForkSafeMutex& operator=(const ForkSafeMutex&) = delete;

    void lock() { mutex_.lock(); }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

  private:
    // The handlers the process runs around fork.
    static void holdAll() noexcept;
    static void releaseAll() noexcept;

    std::mutex mutex_;
    // The live mutexes of this kind form a list.
    ForkSafeMutex* previous_ = nullptr;
    ForkSafeMutex* next_ = nullptr;
};
#endif

}  // namespace telvo::platform
