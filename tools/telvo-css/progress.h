// "telvo-css: 37 of 130 inputs" on standard error while many inputs are converted, when standard
// error is a terminal.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

namespace telvo::tool {

class Progress {
  public:
    // Shown only for more than a few inputs.
    explicit Progress(std::size_t total);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();

    // One more input is done; called from any thread.
    void step();
    // Clears the line.
    void finish();

  private:
    std::size_t total_;
    bool shown_;
    std::atomic<std::size_t> done_{0};
    std::mutex printing_;
    std::size_t printed_ = 0;
};

}  // namespace telvo::tool
