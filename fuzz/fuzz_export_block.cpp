// Export of an arbitrary host block: the input is the block.
#include <cstddef>
#include <cstdint>

#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    telvo::fuzz::exportAndCheck(telvo::test::Bytes(bytes, bytes + size));
    return 0;
}
