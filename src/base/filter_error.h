// The result codes of the conversion calls. A failure anywhere inside a call is thrown as the
// bare code and caught only by the exported function that returns it.
#pragma once

#include <cstdint>

#include "telvo/telvo17_css.h"

namespace telvo {

enum class FilterError : std::uint16_t {
    badInput = TELVO_ERR_BAD_INPUT,
    outOfGlobalMemory = TELVO_ERR_OUT_OF_GLOBAL_MEMORY,
    outputUnusable = TELVO_ERR_OUTPUT_UNUSABLE,
    generalFailure = TELVO_ERR_GENERAL,
    versionTooNew = TELVO_ERR_VERSION_TOO_NEW,
    badStyleName = TELVO_ERR_BAD_STYLE_NAME,
};

[[noreturn]] inline void raise(FilterError code) {
    throw code;
}

}  // namespace telvo
