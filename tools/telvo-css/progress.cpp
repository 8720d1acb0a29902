#include "progress.h"

#include <cstdio>

#include "terminal.h"

namespace telvo::tool {
namespace {

constexpr std::size_t fewInputs = 8;
// Lines are redrawn at every hundredth of the work at most.
constexpr std::size_t redraws = 100;

}  // namespace

Progress::Progress(std::size_t total)
    : total_(total), shown_(total > fewInputs && isTerminal(stderr)) {}

Progress::~Progress() {
    finish();
}

void Progress::step() {
    const std::size_t done = ++done_;
    if (!shown_) {
        return;
    }
    const std::lock_guard lock(printing_);
    if (done <= printed_ || ((done - printed_) * redraws < total_ && done != total_)) {
        return;
    }
    printed_ = done;
    std::fprintf(stderr, "\rtelvo-css: %zu of %zu inputs", done, total_);
    std::fflush(stderr);
}

void Progress::finish() {
    const std::lock_guard lock(printing_);
    if (shown_ && printed_ != 0) {
        // Carriage return, then erase to the end of the line.
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
    }
    shown_ = false;
}

}  // namespace telvo::tool
