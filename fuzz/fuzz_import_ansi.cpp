// Import of 8-bit text: the input is the text; three 0 bytes end it, so that an input that
// happens to begin with a byte-order mark also ends as UTF-16 text must.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::byte> text(size + 3, std::byte{0});
    std::copy_n(reinterpret_cast<const std::byte*>(data), size, text.begin());
    telvo::fuzz::importAndCheck(text);
    return 0;
}
