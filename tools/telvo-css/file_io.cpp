/*
 * Reads inputs whole and writes outputs as raw bytes, reporting failures as ToolError with the
 * system's reason. For a regular or new target, OutputFile creates a temporary file in the
 * target's folder, write() fills it, and commit() flushes, closes and renames it, in that order.
 * An output destroyed without commit() loses its temporary file and leaves the target alone.
 * Reasons come from errno, so they are taken before any cleanup call that could change it.
 */
#include "file_io.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <random>
#include <system_error>

#include "errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace telvo::tool {
namespace {

namespace fs = std::filesystem;

// The default argument is evaluated at the call, so errno must still hold the failure then; a
// caller that cleans up first has to save the value and pass it.
std::string systemReason(int error = errno) {
    return std::error_code(error, std::generic_category()).message();
}

// Links are followed as the system follows them, a relative one from the folder that holds it;
// a link to nothing yet gives the path of the file it will make.
fs::path followLinks(fs::path path, const std::string& name) {
    // The limit ends a cycle such as a -> b -> a, which would otherwise loop forever.
    constexpr int maxLinks = 40;
    for (int followed = 0; followed < maxLinks; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            throw ToolError("cannot read the link " + name + ": " + error.message());
        }
        // A relative link counts from its own folder: "out/a.css" linking to "../b.css" gives
        // "out/../b.css". The result may be a link again, so the loop tests it anew.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    throw ToolError("cannot create " + name + ": too many levels of symbolic links");
}

// A name no other file has, beside the target: hidden, and marked as unfinished.
fs::path temporaryName(const fs::path& target, unsigned attempt) {
    // One generator per thread, since several imports may write their outputs at once and a shared
    // one would need a lock.
    thread_local std::mt19937 numbers{std::random_device{}()};
    // Exactly enough for the longest suffix: a dot, 8 hex digits, up to 10 decimal digits, ".tmp"
    // and the closing 0 make 24.
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08x%u.tmp", static_cast<unsigned>(numbers()), attempt);
    std::string name(1, '.');
    name += target.filename().string();
    name += suffix;
    return target.parent_path() / name;
}

// Opens a new file for writing that did not exist before, or gives -1 with errno set.
int createNew(const fs::path& path) {
#ifdef _WIN32
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    // O_EXCL makes the call fail with EEXIST when the name is taken, so a file of someone else is
    // never opened; the constructor then tries another name.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

// The new file takes the permissions of the file it replaces.
void copyPermissions(int descriptor, const fs::path& target) {
#ifdef _WIN32
    (void)descriptor;
    (void)target;
#else
    struct stat status {};
    // The mask drops the file-type bits, so 0100644 becomes 0644. Unlike the mode given at
    // creation, fchmod is not narrowed by the umask. If it fails, the new file keeps the mode it
    // was created with.
    if (::stat(target.c_str(), &status) == 0) {
        (void)::fchmod(descriptor, status.st_mode & 07777);
    }
#endif
}

// The order matters: fflush hands the stream's buffer to the system, and only then can the system
// be told to put it on the disk.
bool flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) {
        return false;
    }
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}

// Replaces `target` by `source` in one step.
std::error_code replaceFile(const fs::path& source, const fs::path& target) {
#ifdef _WIN32
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        // GetLastError gives a Windows code, not an errno value, so it needs the system category
        // to get the right message.
        return {static_cast<int>(GetLastError()), std::system_category()};
    }
    return {};
#else
    std::error_code error;
    // A rename works only within one file system, which holds here because the temporary file lies
    // in the target's folder.
    fs::rename(source, target, error);
    return error;
#endif
}

}  // namespace

std::string displayName(const std::string& path) {
    return path == standardStream ? "standard input" : path;
}

std::string outputName(const std::string& input, std::string_view suffix) {
    std::string name = "stdin";
    if (input != standardStream) {
        // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        name = input.substr(input.find_last_of("/\\") + 1);
        // A leading dot is no extension: ".css" with ".blk" gives ".css.blk", while "a.b.css"
        // gives "a.b.blk".
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot != 0) {
            name.erase(dot);
        }
    }
    name += suffix;
    return name;
}

void prepareStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // A write past the file-size limit then fails with EFBIG, which the tool reports, leaving
    // the target as it was; by default SIGXFSZ would end the tool in the middle of the write.
    std::signal(SIGXFSZ, SIG_IGN);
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
    // fread gives 0 both at the end and on an error, so ferror has to tell them apart afterwards.
    // An empty input gives an empty vector.
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) != 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(in) != 0;
    // Taken before fclose, which may change errno.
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
    // If write() or commit() throws, the destructor of this object cleans up.
    OutputFile file(path);
    file.write(bytes);
    file.commit();
}

void writeOutput(const std::string& path, std::string_view text) {
    writeOutput(path, std::as_bytes(std::span(text.data(), text.size())));
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
    if (path == standardStream) {
        file_ = stdout;
        path_ = "standard output";
        return;
    }
    target_ = followLinks(fs::path(path), path);
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    // A device or pipe must not be replaced by a regular file, so it is opened itself. temporary_
    // stays empty, which makes commit() skip the rename and removeTemporary() do nothing. A
    // directory also comes here and fails to open.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        file_ = std::fopen(target_.string().c_str(), "wb");
        if (file_ == nullptr) {
            throw ToolError("cannot create " + path + ": " + systemReason());
        }
        return;
    }
    constexpr unsigned attempts = 100;
    int descriptor = -1;
    for (unsigned attempt = 0; attempt < attempts && descriptor < 0; ++attempt) {
        temporary_ = temporaryName(target_, attempt);
        descriptor = createNew(temporary_);
        // Only a taken name is worth another try; after any other error the loop stops with errno
        // intact for the message.
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        const std::string reason = systemReason();
        temporary_.clear();
        throw ToolError("cannot create " + path + ": " + reason);
    }
    replacing_ = fs::exists(status);
    if (replacing_) {
        copyPermissions(descriptor, target_);
    }
#ifdef _WIN32
    file_ = _fdopen(descriptor, "wb");
#else
    file_ = ::fdopen(descriptor, "wb");
#endif
    if (file_ == nullptr) {
        const std::string reason = systemReason();
#ifdef _WIN32
        _close(descriptor);
#else
        ::close(descriptor);
#endif
        // No destructor runs for an object whose constructor throws, so the new file has to be
        // removed here.
        removeTemporary();
        throw ToolError("cannot create " + path + ": " + reason);
    }
}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::write(std::span<const std::byte> bytes) {
    // Success may only mean that the bytes reached the stream's buffer; a full disk can show up as
    // late as commit().
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        throw ToolError("cannot write " + path_ + ": " + systemReason());
    }
}

void* OutputFile::handle() const {
#ifdef _WIN32
    return reinterpret_cast<void*>(_get_osfhandle(_fileno(file_)));
#else
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(fileno(file_)));
#endif
}

void OutputFile::discard() noexcept {
    // A null file_ means the output was committed or discarded before, so the destructor does
    // nothing more.
    if (file_ == nullptr) {
        return;
    }
    // Standard output belongs to the process and stays open. Other files are closed before the
    // removal, since Windows may refuse to delete an open file.
    if (file_ != stdout) {
        std::fclose(file_);
    }
    file_ = nullptr;
    removeTemporary();
}

void OutputFile::removeTemporary() noexcept {
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

void OutputFile::commit() {
    std::FILE* file = file_;
    if (file == stdout) {
        file_ = nullptr;
        if (std::fflush(stdout) != 0) {
            throw ToolError("cannot write standard output: " + systemReason());
        }
        return;
    }
    // Only a target that already has bytes needs the slower flush to disk before the rename; for a
    // new name there are no old bytes to lose.
    const bool flushed = replacing_ ? flushToDisk(file) : std::fflush(file) == 0;
    const int flushError = errno;
    // Cleared before fclose, so that the destructor cannot close the same stream again when an
    // error is thrown below.
    file_ = nullptr;
    // fclose comes first in the condition so that the file is closed even after a failed flush.
    // The reason is then the flush's saved errno, or that of fclose if the flush went well.
    if (std::fclose(file) != 0 || !flushed) {
        const std::string reason = systemReason(flushed ? errno : flushError);
        removeTemporary();
        throw ToolError("cannot write " + path_ + ": " + reason);
    }
    if (temporary_.empty()) {
        return;
    }
    if (const std::error_code error = replaceFile(temporary_, target_)) {
        removeTemporary();
        throw ToolError("cannot replace " + path_ + ": " + error.message());
    }
}

}  // namespace telvo::tool
