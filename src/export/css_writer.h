// Writes the rules of a style sheet as text:
//   NAME {\r\n\tproperty: value;...\r\n}\r\n
#pragma once

#include "css/stylesheet.h"
#include "hostformat/text_sink.h"

namespace telvo {

// Flushes the sink after every rule that brings the pending text to the threshold.
void writeStylesheet(const css::Stylesheet& sheet, hostformat::TextSink& sink);

}  // namespace telvo
