// The tool's failures and the words it reports them with.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace telvo::tool {

// A failure that ends the work on one input: a file that cannot be read or written, an input
// the tool cannot decode, or a conversion call that returned an error code. The message names
// what failed, not the file; the caller prefixes the file name.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A conversion call that returned an error code; the message is the code and its meaning.
class FilterFailure : public ToolError {
  public:
    FilterFailure(std::uint16_t code, const std::string& text) : ToolError(text), code_(code) {}
    std::uint16_t code() const { return code_; }

  private:
    std::uint16_t code_;
};

// Exit statuses.
inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// What the tool says when memory runs out, whatever ran out of it.
inline constexpr const char* outOfMemoryText = "out of memory";

// "telvo-css: out of memory" on standard error, taking no memory to say it.
void reportOutOfMemory() noexcept;

// Who ran an import. The filter answers 9 also when its heap ran out; the diagnostics library
// raises std::bad_alloc then, so that its 9 means the text holds no rule.
enum class Importer { filter, diagnostics };

// "9: the text holds no rule": the code and what it means for an import.
std::string importErrorText(std::uint16_t code, Importer importer);
// importErrorText with the hint about the text's encoding, when there is one, after it in
// parentheses.
std::string importFailureText(std::uint16_t code, const std::string& hint, Importer importer);
// The same for an export; `version` is the host block's version when it has one, `highest`
// the newest version the filter accepts.
std::string exportErrorText(std::uint16_t code, std::optional<unsigned> version, unsigned highest);

}  // namespace telvo::tool
