#include "file_io.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace telvo::tool {
namespace {

std::string systemReason() {
    return std::error_code(errno, std::generic_category()).message();
}

void writeAll(std::FILE* out, const void* data, std::size_t size, const std::string& path) {
    if (size != 0 && std::fwrite(data, 1, size, out) != size) {
        throw ToolError("cannot write " + path + ": " + systemReason());
    }
}

void writeBytes(const std::string& path, const void* data, std::size_t size) {
    if (path == standardStream) {
        writeAll(stdout, data, size, "standard output");
        if (std::fflush(stdout) != 0) {
            throw ToolError("cannot write standard output: " + systemReason());
        }
        return;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        throw ToolError("cannot create " + path + ": " + systemReason());
    }
    try {
        writeAll(out, data, size, path);
    } catch (...) {
        std::fclose(out);
        throw;
    }
    if (std::fclose(out) != 0) {
        throw ToolError("cannot write " + path + ": " + systemReason());
    }
}

}  // namespace

std::string displayName(const std::string& path) {
    return path == standardStream ? "standard input" : path;
}

void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::vector<std::byte> readInput(const std::string& path) {
    const bool standard = path == standardStream;
    std::FILE* in = standard ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        throw ToolError("cannot open: " + systemReason());
    }
    std::vector<std::byte> bytes;
    std::byte chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) != 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(in) != 0;
    const std::string reason = failed ? systemReason() : std::string();
    if (!standard) {
        std::fclose(in);
    }
    if (failed) {
        throw ToolError("cannot read: " + reason);
    }
    return bytes;
}

void writeOutput(const std::string& path, std::span<const std::byte> bytes) {
    writeBytes(path, bytes.data(), bytes.size());
}

void writeOutput(const std::string& path, std::string_view text) {
    writeBytes(path, text.data(), text.size());
}

OutputFile::OutputFile(const std::string& path)
    : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) {
        throw ToolError("cannot create " + path + ": " + systemReason());
    }
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void* OutputFile::handle() const {
#ifdef _WIN32
    return reinterpret_cast<void*>(_get_osfhandle(_fileno(file_)));
#else
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(fileno(file_)));
#endif
}

void OutputFile::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
        std::remove(path_.c_str());
    }
}

void OutputFile::close() {
    std::FILE* file = file_;
    file_ = nullptr;
    if (file != nullptr && std::fclose(file) != 0) {
        throw ToolError("cannot write " + path_ + ": " + systemReason());
    }
}

}  // namespace telvo::tool
