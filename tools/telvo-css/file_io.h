// Files and the standard streams, read and written as bytes. "-" names standard input or
// output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace telvo::tool {

inline constexpr std::string_view standardStream = "-";

// The path as messages and headings name it.
std::string displayName(const std::string& path);

// The file name of an output made for an input: the input's file name with its last extension
// replaced by the suffix ("a/b.css" and ".blk" give "b.blk"); "stdin" and the suffix for
// standard input.
std::string outputName(const std::string& input, std::string_view suffix);

// Keeps the standard streams from translating line ends, so that text and blocks pass through
// unchanged on every platform, and makes a write past the file-size limit an error the tool
// reports instead of a signal that ends it.
void prepareStandardStreams();

// Raises ToolError when the file cannot be opened or read.
std::vector<std::byte> readInput(const std::string& path);
// Writes the whole output through an OutputFile; raises ToolError when it cannot.
void writeOutput(const std::string& path, std::span<const std::byte> bytes);
void writeOutput(const std::string& path, std::string_view text);

// An output that replaces its target whole or not at all. A regular file, or a name that does
// not exist yet, is written as a new file beside it, which commit() puts in the target's place;
// until then the target keeps its bytes, and a failure removes the new file. On Linux the new
// file has no name until then (O_TMPFILE), where the file system allows it, so that a writer
// that is killed leaves nothing behind; elsewhere it has a temporary name beside the target,
// and what a killed writer left is removed by the next write to that target. A symbolic link
// is followed to the file it names, which is replaced and the link kept. Anything else (a
// device, a pipe, standard output) is written directly and never removed.
class OutputFile {
  public:
    // Raises ToolError when the file cannot be created.
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Discards what was not committed.
    ~OutputFile();

    // Raises ToolError when the bytes cannot be written.
    void write(std::span<const std::byte> bytes);
    // The operating system's handle of the file written: a HANDLE on Windows, a file
    // descriptor elsewhere.
    void* handle() const;
    // Puts the file in the target's place, an existing target only once the new bytes are on
    // the disk. Raises ToolError when that fails, after removing the new file.
    void commit();
    // Closes the output and removes the new file, leaving the target as it was.
    void discard() noexcept;

  private:
    // Removes the new file, if it has a name.
    void removeTemporary() noexcept;
    // Gives the unnamed file the target's name.
    std::error_code nameUnnamed();

    std::string path_;
    std::filesystem::path target_;
    // The file name part of the target's temporary names.
    std::filesystem::path::string_type stem_;
    // The new file's temporary name; empty when the target is written directly, or while the
    // new file has no name.
    std::filesystem::path temporary_;
    // A descriptor of the unnamed new file, or -1.
    int unnamed_ = -1;
    // The target exists and is replaced: its bytes stay safe until the new ones are on disk.
    bool replacing_ = false;
    std::FILE* file_ = nullptr;
};

}  // namespace telvo::tool
