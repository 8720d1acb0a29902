/*
 * Calls the filter's exported functions and carries bytes in and out of the global memory blocks
 * they exchange. For an export the host block is first copied into a fresh global block, which is
 * freed when the call's function returns. A block the filter hands back is wrapped in a
 * GlobalBlock only after the code was TELVO_OK, then copied into a vector and freed. Any other
 * code becomes a FilterFailure that carries the code and its text.
 */
#include "filter_module.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "errors.h"
#include "hostformat/byte_order.h"
#include "hostformat/exchange_block.h"
#include "telvo/telvo17_css.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace telvo::tool {
namespace {

namespace hf = hostformat;

// Locks a block for the life of the object.
class LockedBlock {
  public:
    // When the lock fails the constructor throws, so the destructor does not run and nothing that
    // was never locked is unlocked.
    explicit LockedBlock(void* handle) : handle_(handle), data_(GlobalLock(handle)) {
        if (data_ == nullptr) {
            throw ToolError("a global memory block cannot be locked");
        }
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    ~LockedBlock() { GlobalUnlock(handle_); }

    std::byte* data() const { return static_cast<std::byte*>(data_); }
    // GlobalSize may give more than was asked for at allocation, so callers cut the bytes to a
    // length known from elsewhere.
    std::size_t size() const { return GlobalSize(handle_); }

  private:
    void* handle_;
    void* data_;
};

std::optional<unsigned> hostVersion(std::span<const std::byte> hostBlock) {
    // A block that ends before the version field has no version to read; the error text is then
    // made from nullopt.
    if (hostBlock.size() < hf::hostheader::version.end()) {
        return std::nullopt;
    }
    return hf::read(hostBlock.data(), hf::hostheader::version);
}

[[noreturn]] void raiseExportError(TelvoFilterError code, std::span<const std::byte> hostBlock) {
    throw FilterFailure(code, exportErrorText(code, hostVersion(hostBlock),
                                              filterInfo().get(hf::filterinfo::highestVersion)));
}

}  // namespace

GlobalBlock::~GlobalBlock() {
    // A moved-from block holds null, so each handle is freed once, by its last owner.
    if (handle_ != nullptr) {
        GlobalFree(handle_);
    }
}

GlobalBlock GlobalBlock::copyOf(std::span<const std::byte> bytes) {
    // At least one byte is asked for, since a movable allocation of 0 bytes yields a discarded
    // block that cannot be locked.
    GlobalBlock block(
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<std::size_t>(bytes.size(), 1)));
    if (block.handle() == nullptr) {
        throw ToolError("out of global memory for a block of " + std::to_string(bytes.size()) +
                        " bytes");
    }
    if (!bytes.empty()) {
        // `block` already owns the handle, so a failed lock still frees it. The lock ends with
        // this scope, before the block is passed on.
        const LockedBlock locked(block.handle());
        std::memcpy(locked.data(), bytes.data(), bytes.size());
    }
    return block;
}

std::vector<std::byte> GlobalBlock::bytes(std::size_t limit) const {
    const LockedBlock locked(handle_);
    const std::size_t size = std::min(locked.size(), limit);
    return {locked.data(), locked.data() + size};
}

std::uint32_t FilterInfo::get(const hf::format::InfoField& field) const {
    return static_cast<std::uint32_t>(hf::loadLeRun(bytes.data() + field.offset, field.width));
}

FilterInfo filterInfo() {
    FilterInfo info;
    // The size field must be filled before the call: it tells the module how much room the block
    // has.
    hf::write(info.bytes.data(), hf::filterinfo::size,
              static_cast<std::uint32_t>(info.bytes.size()));
    GetFilterInfo(info.bytes.data());
    return info;
}

std::vector<std::byte> importStyleSheet(std::span<const std::byte> text) {
    void* result = nullptr;
    // No length is passed, only the pointer, so the terminator at the end of `text` is what stops
    // the filter's reading.
    const TelvoFilterError code =
        Telvo_Import(nullptr, nullptr, text.data(), &result, nullptr, nullptr);
    if (code != TELVO_OK) {
        throw FilterFailure(code, importErrorText(code, Importer::filter));
    }
    const GlobalBlock block(result);
    std::vector<std::byte> bytes = block.bytes(SIZE_MAX);
    // The header must be there in full before blockSize can be read from it.
    if (bytes.size() < hf::resultheader::size) {
        throw ToolError("the filter returned a result block shorter than its header");
    }
    const std::uint32_t blockSize = hf::read(bytes.data(), hf::resultheader::blockSize);
    // blockSize must cover the header and stay within the copied bytes: 5000 in a block of 4096
    // bytes is refused.
    if (blockSize < hf::resultheader::size || blockSize > bytes.size()) {
        throw ToolError("the filter returned a result block whose blockSize " +
                        std::to_string(blockSize) + " does not fit its " +
                        std::to_string(bytes.size()) + " bytes");
    }
    // Drops the bytes past blockSize that the allocation may have added.
    bytes.resize(blockSize);
    return bytes;
}

std::string exportToMemory(std::span<const std::byte> hostBlock) {
    const GlobalBlock input = GlobalBlock::copyOf(hostBlock);
    void* output = nullptr;
    std::uint32_t length = 0;
    const TelvoFilterError code =
        Telvo_Export(input.handle(), TELVO_MEMORY_OUTPUT, &output, nullptr, &length);
    if (code != TELVO_OK) {
        raiseExportError(code, hostBlock);
    }
    const GlobalBlock text(output);
    // Takes at most `length` bytes, so a block that is too small shows as a shorter vector: 300
    // reported in a block of 256 gives 256 bytes and raises the error below.
    const std::vector<std::byte> bytes = text.bytes(length);
    if (bytes.size() != length) {
        throw ToolError("the filter reported " + std::to_string(length) +
                        " bytes of text in a smaller block");
    }
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::uint32_t exportToFile(std::span<const std::byte> hostBlock, void* fileHandle) {
    const GlobalBlock input = GlobalBlock::copyOf(hostBlock);
    std::uint32_t length = 0;
    // The text goes to the handle, so no output block is asked for and there is none to free; the
    // length is the one the filter reports.
    const TelvoFilterError code =
        Telvo_Export(input.handle(), fileHandle, nullptr, nullptr, &length);
    if (code != TELVO_OK) {
        raiseExportError(code, hostBlock);
    }
    return length;
}

}  // namespace telvo::tool
