// Writes the rules of a style sheet as text:
//   NAME {\r\n\tproperty: value;...\r\n}\r\n
#pragma once

#include <cstddef>

#include "css/stylesheet.h"
#include "hostformat/text_sink.h"

namespace telvo {

// Flushes the sink after every rule that brings the pending text to the threshold. No selector
// name of the sheet is longer than `longestSelector` bytes, and no rule holds more than
// `mostDeclarations` declarations; the heap memory the writing needs is taken before the first
// rule reaches the sink.
void writeStylesheet(const css::Stylesheet& sheet, std::size_t longestSelector,
                     std::size_t mostDeclarations, hostformat::TextSink& sink);

}  // namespace telvo
