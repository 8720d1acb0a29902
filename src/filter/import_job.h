// The state of one import call: the text, the parsed sheet and the records being made.
#pragma once

#include <optional>
#include <string>

#include "base/text_encoding.h"
#include "css/stylesheet.h"
#include "hostformat/record_buffer.h"

namespace telvo {

class ImportJob {
  public:
    ImportJob(const void* text, void** result);

    // Checks the result pointer and the text, parses the text and makes one record per
    // selector, then hands the result block to the host.
    void run();

  private:
    const void* text_;
    void** result_;
    // The text converted from UTF-16, when it came so.
    ImportText ansiText_;
    std::optional<hostformat::RecordBuffer> records_;
    css::Stylesheet sheet_;
};

}  // namespace telvo
