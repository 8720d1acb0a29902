#include "platform/fork_safe_mutex.h"

#include <pthread.h>

#include <thread>

// The thread that forks must hold every mutex at once, while other threads may hold one of them
// as they wait for another (the global memory's table, then its spare mapping). So it never
// waits while it holds one: it tries them all, and when one is taken it frees what it has,
// yields and tries again. It holds the list's own lock only while it tries, and from the moment
// it has them all until after the fork, so that a mutex made or destroyed meanwhile waits for
// the fork, never the fork for it.
namespace telvo::platform {
namespace {

constinit std::mutex listLock;
// Guarded by listLock.
constinit ForkSafeMutex* firstMutex = nullptr;
constinit std::once_flag handlersRegistered;

}  // namespace

ForkSafeMutex::ForkSafeMutex() {
    // Without the handlers, which only a lack of memory can refuse, a fork is as unsafe as it
    // would be with plain mutexes.
    std::call_once(handlersRegistered, [] { pthread_atfork(holdAll, releaseAll, releaseAll); });
    const std::lock_guard lock(listLock);
    next_ = firstMutex;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    firstMutex = this;
}

ForkSafeMutex::~ForkSafeMutex() {
    const std::lock_guard lock(listLock);
    (previous_ == nullptr ? firstMutex : previous_->next_) = next_;
    if (next_ != nullptr) {
        next_->previous_ = previous_;
    }
}

void ForkSafeMutex::holdAll() noexcept {
    for (;;) {
        listLock.lock();
        ForkSafeMutex* busy = firstMutex;
        while (busy != nullptr && busy->mutex_.try_lock()) {
            busy = busy->next_;
        }
        if (busy == nullptr) {
            return;
        }
        for (ForkSafeMutex* held = firstMutex; held != busy; held = held->next_) {
            held->mutex_.unlock();
        }
        listLock.unlock();
        std::this_thread::yield();
    }
}

void ForkSafeMutex::releaseAll() noexcept {
    for (ForkSafeMutex* held = firstMutex; held != nullptr; held = held->next_) {
        held->mutex_.unlock();
    }
    listLock.unlock();
}

}  // namespace telvo::platform
