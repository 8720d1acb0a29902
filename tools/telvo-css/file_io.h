// Files and the standard streams, read and written as bytes. "-" names standard input or
// output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::tool {

inline constexpr std::string_view standardStream = "-";

// The path as messages and headings name it.
std::string displayName(const std::string& path);

// Keeps the standard streams from translating line ends, so that text and blocks pass through
// unchanged on every platform.
void useBinaryStandardStreams();

// Raises ToolError when the file cannot be opened or read.
std::vector<std::byte> readInput(const std::string& path);
void writeOutput(const std::string& path, std::span<const std::byte> bytes);
void writeOutput(const std::string& path, std::string_view text);

// A file opened for writing, whose handle export writes through as a host's would.
class OutputFile {
  public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // The operating system's handle: a HANDLE on Windows, a file descriptor elsewhere.
    void* handle() const;
    // Raises ToolError when the file cannot be closed cleanly.
    void close();
    // Closes and removes the file.
    void discard();

  private:
    std::string path_;
    std::FILE* file_;
};

}  // namespace telvo::tool
