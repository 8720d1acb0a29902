// Marking the paragraph attributes a style sets.
#pragma once

#include <cstdint>

#include "hostformat/style_record.h"

namespace telvo::import {

inline void setParaBits(hostformat::FixedPart& fixed, std::uint32_t bits) {
    fixed.set(hostformat::record::paraMask, fixed.get(hostformat::record::paraMask) | bits);
}

}  // namespace telvo::import
