#include "file_io.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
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
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace telvo::tool {
namespace {

namespace fs = std::filesystem;
using NameText = fs::path::string_type;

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

fs::path folderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

NameText nameText(std::string_view ascii) {
    return NameText(ascii.begin(), ascii.end());
}

// A temporary file's name is "." STEM "." RANDOM ".tmp": hidden, marked as unfinished, RANDOM
// eight lowercase hexadecimal digits, STEM the target's file name.
constexpr std::size_t randomDigits = 8;
constexpr std::size_t hashDigits = 8;
constexpr std::string_view temporaryEnd = ".tmp";
constexpr std::size_t temporaryAdded = 1 + 1 + randomDigits + temporaryEnd.size();

NameText hexDigits(std::uint32_t value, std::size_t count) {
    constexpr std::string_view digits = "0123456789abcdef";
    NameText text(count, '0');
    for (std::size_t i = count; i-- > 0; value >>= 4) {
        text[i] = static_cast<NameText::value_type>(digits[value & 0xf]);
    }
    return text;
}

// The longest name a file in the folder may have: bytes on POSIX systems, UTF-16 units on
// Windows.
std::size_t nameLimit([[maybe_unused]] const fs::path& folder) {
    constexpr std::size_t usual = 255;
#ifdef _WIN32
    return usual;
#else
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : usual;
#endif
}

// The largest length up to `length` that ends the name between two characters: a cut never
// splits a UTF-8 sequence or a UTF-16 surrogate pair.
std::size_t characterBoundary(const NameText& name, std::size_t length) {
    auto continues = [&](std::size_t at) {
        const auto unit = static_cast<std::uint32_t>(name[at]);
        if constexpr (sizeof(NameText::value_type) == 1) {
            return (unit & 0xc0) == 0x80;
        } else {
            return unit >= 0xdc00 && unit <= 0xdfff;
        }
    };
    while (length > 0 && length < name.size() && continues(length)) {
        --length;
    }
    return length;
}

// The STEM of the target's temporary files: its file name, or, when that would make a name
// longer than the folder allows, the name's beginning and a hash of the whole name, so that
// the stems of two long names differ.
NameText temporaryStem(const NameText& name, std::size_t limit) {
    if (name.size() + temporaryAdded <= limit) {
        return name;
    }
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const auto unit : name) {
        hash = (hash ^ static_cast<std::uint32_t>(unit)) * 16777619u;
    }
    const std::size_t room =
        limit > temporaryAdded + hashDigits ? limit - temporaryAdded - hashDigits : 0;
    NameText stem = name.substr(0, characterBoundary(name, room));
    stem += hexDigits(hash, hashDigits);
    return stem;
}

fs::path temporaryName(const fs::path& folder, const NameText& stem) {
    thread_local std::mt19937 numbers{std::random_device{}()};
    NameText name = nameText(".");
    name += stem;
    name += nameText(".");
    name += hexDigits(static_cast<std::uint32_t>(numbers()), randomDigits);
    name += nameText(temporaryEnd);
    return folder / name;
}

bool isTemporaryOf(const NameText& name, const NameText& stem) {
    if (name.size() != stem.size() + temporaryAdded || name[0] != '.' ||
        name.compare(1, stem.size(), stem) != 0 || name[stem.size() + 1] != '.' ||
        name.compare(name.size() - temporaryEnd.size(), temporaryEnd.size(),
                     nameText(temporaryEnd)) != 0) {
        return false;
    }
    for (std::size_t i = stem.size() + 2; i < stem.size() + 2 + randomDigits; ++i) {
        const auto unit = name[i];
        if (!((unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The names of a folder that may be temporary files of the tool: each folder is listed once a
// run, since `--out-dir` writes thousands of files into one folder, and each name is handed
// out once.
class LeftoverNames {
  public:
    std::vector<fs::path> take(const fs::path& folder, const NameText& stem) {
        const std::lock_guard lock(mutex_);
        auto [entry, listed] = byFolder_.try_emplace(folder);
        std::vector<NameText>& names = entry->second;
        if (listed) {
            std::error_code error;
            for (fs::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error)) {
                NameText name = it->path().filename().native();
                if (name.size() > temporaryAdded && name[0] == '.') {
                    names.push_back(std::move(name));
                }
            }
        }
        std::vector<fs::path> taken;
        std::erase_if(names, [&](const NameText& name) {
            if (!isTemporaryOf(name, stem)) {
                return false;
            }
            taken.push_back(folder / name);
            return true;
        });
        return taken;
    }

  private:
    std::mutex mutex_;
    std::map<fs::path, std::vector<NameText>> byFolder_;
};

#ifndef _WIN32
// A writer locks its temporary file (flock) from just after making it until it has renamed or
// removed it, and the system drops the lock when the writer ends, however it ends.
void lockAsWritten(int descriptor) {
    (void)::flock(descriptor, LOCK_EX | LOCK_NB);
}

// A temporary file is left over when its writer ended: no one holds its lock. A writer makes its
// file empty and locks it a moment later, so an empty file no one holds counts only once it is
// a minute old.
void removeIfLeftOver(const fs::path& file) {
    constexpr std::time_t makingTime = 60;
    const int descriptor =
        ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        (opened.st_size > 0 || std::time(nullptr) - opened.st_mtime >= makingTime) &&
        ::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        (void)::unlink(file.c_str());
    }
    ::close(descriptor);
}
#else
// A writer keeps its temporary file open, which keeps others from removing it, from making it
// until it has renamed or removed it; a file that can be removed is left over.
void removeIfLeftOver(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}
#endif

// Removes what writers of this target that were killed left beside it.
void removeLeftovers(const fs::path& folder, const NameText& stem) {
    static LeftoverNames leftovers;
    for (const fs::path& file : leftovers.take(folder, stem)) {
        removeIfLeftOver(file);
    }
}

// Opens a new file for writing that did not exist before, or gives -1 with errno set.
int createNew(const fs::path& path) {
#ifdef _WIN32
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

#ifdef O_TMPFILE
std::string descriptorPath(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// A file without a name in the folder, which a killed writer cannot leave behind, or -1 where
// the file system makes none, or where it could not be given a name later (the link goes
// through /proc).
int createUnnamed(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor >= 0 && ::access(descriptorPath(descriptor).c_str(), F_OK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Gives the unnamed file its name; fails with EEXIST when the name is taken.
std::error_code linkUnnamed(int descriptor, const fs::path& name) {
    if (::linkat(AT_FDCWD, descriptorPath(descriptor).c_str(), AT_FDCWD, name.c_str(),
                 AT_SYMLINK_FOLLOW) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}
#endif

// The new file takes the owner, group and permissions of the file it replaces, as far as the
// process may give them. A file that cannot keep its group gives the group it gets no more than
// others had, and one that cannot keep its owner or group loses the set-user or set-group bit.
void copyOwnerAndPermissions(int descriptor, const fs::path& target) {
#ifdef _WIN32
    (void)descriptor;
    (void)target;
#else
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        return;
    }
    mode_t mode = old.st_mode & 07777;
    struct stat made {};
    if (::fstat(descriptor, &made) != 0) {
        return;
    }
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
            (void)::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fstat(descriptor, &made) != 0) {
            return;
        }
    }
    if (made.st_uid != old.st_uid) {
        mode &= ~static_cast<mode_t>(S_ISUID);
    }
    if (made.st_gid != old.st_gid) {
        mode = (mode & ~static_cast<mode_t>(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);
    }
    (void)::fchmod(descriptor, mode);
#endif
}

void closeDescriptor(int descriptor) {
#ifdef _WIN32
    _close(descriptor);
#else
    ::close(descriptor);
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
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        file_ = std::fopen(target_.string().c_str(), "wb");
        if (file_ == nullptr) {
            throw ToolError("cannot create " + path + ": " + systemReason());
        }
        return;
    }
    const fs::path folder = folderOf(target_);
    stem_ = temporaryStem(target_.filename().native(), nameLimit(folder));
    removeLeftovers(folder, stem_);
    int descriptor = -1;
#ifdef O_TMPFILE
    descriptor = createUnnamed(folder);
    if (descriptor >= 0) {
        unnamed_ = ::dup(descriptor);
        if (unnamed_ < 0) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
#endif
    if (descriptor < 0) {
        constexpr unsigned attempts = 100;
        for (unsigned attempt = 0; attempt < attempts && descriptor < 0; ++attempt) {
            temporary_ = temporaryName(folder, stem_);
            descriptor = createNew(temporary_);
            if (descriptor < 0 && errno != EEXIST) {
                break;
            }
        }
    }
    if (descriptor < 0) {
        const std::string reason = systemReason();
        temporary_.clear();
        throw ToolError("cannot create " + path + ": " + reason);
    }
#ifndef _WIN32
    lockAsWritten(descriptor);
#endif
    replacing_ = fs::exists(status);
    if (replacing_) {
        copyOwnerAndPermissions(descriptor, target_);
    }
#ifdef _WIN32
    file_ = _fdopen(descriptor, "wb");
#else
    file_ = ::fdopen(descriptor, "wb");
#endif
    if (file_ == nullptr) {
        const int failure = errno;
        closeDescriptor(descriptor);
        discard();
        throw ToolError("cannot create " + path + ": " + systemReason(failure));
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
    if (file_ != nullptr && file_ != stdout) {
        std::fclose(file_);
    }
    file_ = nullptr;
#ifdef O_TMPFILE
    if (unnamed_ >= 0) {
        ::close(unnamed_);
        unnamed_ = -1;
    }
#endif
    removeTemporary();
    temporary_.clear();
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
    const bool flushed = replacing_ ? flushToDisk(file) : std::fflush(file) == 0;
    const int flushError = errno;
    file_ = nullptr;
    if (std::fclose(file) != 0 || !flushed) {
        const std::string reason = systemReason(flushed ? errno : flushError);
        discard();
        throw ToolError("cannot write " + path_ + ": " + reason);
    }
#ifdef O_TMPFILE
    if (unnamed_ >= 0) {
        const std::error_code error = nameUnnamed();
        discard();
        if (error) {
            throw ToolError("cannot replace " + path_ + ": " + error.message());
        }
        return;
    }
#endif
    if (temporary_.empty()) {
        return;
    }
    const std::error_code error = replaceFile(temporary_, target_);
    if (error) {
        removeTemporary();
    }
    temporary_.clear();
    if (error) {
        throw ToolError("cannot replace " + path_ + ": " + error.message());
    }
}

#ifdef O_TMPFILE
std::error_code OutputFile::nameUnnamed() {
    // A new target gets the file's name at once; an existing one is replaced in one step, by a
    // temporary name renamed over it.
    if (!replacing_) {
        const std::error_code error = linkUnnamed(unnamed_, target_);
        if (error != std::errc::file_exists) {
            return error;
        }
    }
    constexpr unsigned attempts = 100;
    std::error_code error;
    for (unsigned attempt = 0; attempt < attempts; ++attempt) {
        const fs::path name = temporaryName(folderOf(target_), stem_);
        error = linkUnnamed(unnamed_, name);
        if (!error) {
            temporary_ = name;
            break;
        }
        if (error != std::errc::file_exists) {
            return error;
        }
    }
    if (error) {
        return error;
    }
    error = replaceFile(temporary_, target_);
    if (error) {
        removeTemporary();
    }
    temporary_.clear();
    return error;
}
#endif

}  // namespace telvo::tool
