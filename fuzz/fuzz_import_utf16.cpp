// Import of UTF-16 text: the first input byte chooses the byte order, the rest are the units
// after the byte-order mark; a 0 unit ends them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool swapped = (data[0] & 1) != 0;
    std::vector<std::byte> text;
    text.reserve(size + 4);
    text.push_back(std::byte{swapped ? std::uint8_t{0xFE} : std::uint8_t{0xFF}});
    text.push_back(std::byte{swapped ? std::uint8_t{0xFF} : std::uint8_t{0xFE}});
    for (std::size_t i = 1; i < size; ++i) {
        text.push_back(std::byte{data[i]});
    }
    if (text.size() % 2 != 0) {
        text.push_back(std::byte{0});
    }
    text.insert(text.end(), 2, std::byte{0});
    telvo::fuzz::importAndCheck(text);
    return 0;
}
