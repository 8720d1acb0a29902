// Writes the rules of a style sheet as text:
//   NAME {\r\n\tproperty: value;...\r\n}\r\n
#pragma once

#include <cstddef>

#include "css/stylesheet.h"
#include "hostformat/text_sink.h"

namespace telvo {

// No selector name of the sheet is longer than `longestSelector` bytes, no rule holds more than
// `mostDeclarations` declarations, and the text is about `textBytes` long; the memory the writing
// needs is taken before the first rule reaches the sink.
void writeStylesheet(const css::Stylesheet& sheet, std::size_t longestSelector,
                     std::size_t mostDeclarations, std::size_t textBytes,
                     hostformat::TextSink& sink);

}  // namespace telvo
