// The frame every conversion call runs in: the wait cursor, the job, and the translation of
// whatever the job throws into the code the host receives.
#pragma once

#include "base/filter_error.h"
#include "platform/platform.h"

namespace telvo {

class WaitCursor {
  public:
    WaitCursor() : previous_(platform::showWaitCursor()) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { restore(); }

    void restore() {
        if (!restored_) {
            platform::restoreCursor(previous_);
            restored_ = true;
        }
    }

  private:
    platform::CursorHandle previous_;
    bool restored_ = false;
};

// Builds the job from the arguments and runs it. The cursor that was current before is made
// current again before the job is destroyed, on success and on failure alike.
template <typename Job, typename... Args>
TelvoFilterError runJob(Args... args) noexcept {
    WaitCursor cursor;
    try {
        Job job(args...);
        struct RestoreBeforeJobEnds {
            WaitCursor& cursor;
            ~RestoreBeforeJobEnds() { cursor.restore(); }
        } restoreFirst{cursor};
        job.run();
    } catch (FilterError code) {
        return static_cast<TelvoFilterError>(code);
    } catch (...) {
        return static_cast<TelvoFilterError>(FilterError::generalFailure);
    }
    return TELVO_OK;
}

}  // namespace telvo
