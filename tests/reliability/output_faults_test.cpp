// File-mode export into descriptors that refuse the text: every one gives "output unusable",
// and whatever was written before the refusal stays where it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "sample_inputs.h"

namespace telvo::test {
namespace {

void* handleOf(int fd) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

// A host document whose text is more than one chunk of file output long, and that text.
class OutputFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string sheet;
        for (std::size_t i = 0; i < 300; ++i) {
            sheet += sampleSheet(i);
        }
        document_ = hostDocumentFrom(importedBytes(sheet.c_str()));
        host_ = globalBlockOf(document_);
        expected_ = exportToMemory(host_).text;
        ASSERT_GT(expected_.size(), hostformat::TextSink::fileChunk);
    }
    void TearDown() override {
        EXPECT_EQ(bytesOf(host_), document_);
        platform::globalFree(host_);
    }

    TelvoFilterError exportTo(int fd) {
        return runJob<ExportJob>(host_, handleOf(fd), nullptr, nullptr, &length_);
    }

    Bytes document_;
    platform::GlobalHandle host_ = nullptr;
    std::string expected_;
    std::uint32_t length_ = untouchedLength;
};

std::string fileContents(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY);
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

class TempPath {
  public:
    TempPath() {
        const int fd = mkstemp(path_.data());
        close(fd);
    }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    ~TempPath() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_ = "/tmp/telvo-output-XXXXXX";
};

// Opens the file for reading and writing into `fd` and writes `before`, which leaves the
// position after it.
void openWith(const TempPath& file, const std::string& before, int& fd) {
    fd = open(file.path().c_str(), O_RDWR);
    ASSERT_EQ(write(fd, before.data(), before.size()), static_cast<ssize_t>(before.size()));
}

TEST_F(OutputFaults, AFullDeviceIsRefused) {
    // A character device cannot be cut at a position, so the export stops before writing.
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(exportTo(fd), TELVO_ERR_OUTPUT_UNUSABLE);
    EXPECT_EQ(length_, untouchedLength);
    close(fd);
}

TEST_F(OutputFaults, AReadOnlyDescriptorLeavesTheFileUntouched) {
    const TempPath file;
    const int writer = open(file.path().c_str(), O_WRONLY);
    ASSERT_EQ(write(writer, "kept", 4), 4);
    close(writer);
    const int fd = open(file.path().c_str(), O_RDONLY);
    EXPECT_EQ(exportTo(fd), TELVO_ERR_OUTPUT_UNUSABLE);
    EXPECT_EQ(length_, untouchedLength);
    close(fd);
    EXPECT_EQ(fileContents(file.path()), "kept");
}

TEST_F(OutputFaults, APipeCannotBeCutAndGetsNothing) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    EXPECT_EQ(exportTo(ends[1]), TELVO_ERR_OUTPUT_UNUSABLE);
    char byte = 0;
    EXPECT_EQ(read(ends[0], &byte, 1), -1);
    EXPECT_EQ(errno, EAGAIN);
    close(ends[0]);
    close(ends[1]);
}

TEST_F(OutputFaults, AWriteRefusedAfterSomeTextKeepsThatText) {
    // The file size limit lets the first flush through and cuts the next one short: the file
    // keeps the bytes before its starting position and exactly the text up to the limit.
    struct Case {
        const char* what;
        std::string before;
        std::size_t limit;
    };
    const Case cases[] = {
        {"limit inside the second flush", "", hostformat::TextSink::fileChunk + 1000},
        {"text after existing bytes", "existing bytes\n", hostformat::TextSink::fileChunk},
        {"limit at the first byte", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempPath file;
        int fd = -1;
        ASSERT_NO_FATAL_FAILURE(openWith(file, c.before, fd));
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        const rlimit limit{c.before.size() + c.limit, old.rlim_max};
        const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        const TelvoFilterError code = exportTo(fd);
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previousHandler);
        close(fd);
        EXPECT_EQ(code, TELVO_ERR_OUTPUT_UNUSABLE);
        EXPECT_EQ(length_, untouchedLength);
        EXPECT_EQ(fileContents(file.path()), c.before + expected_.substr(0, c.limit));
    }
}

// With the default action of SIGXFSZ, which ends the process it is raised in, the export runs
// in a child process: the child must live to report its code, and leave the file as the export
// leaves it when the signal is ignored. Positions and limits count from the file's start.
TEST_F(OutputFaults, TheFileSizeLimitEndsNoProcess) {
    struct Case {
        const char* what;
        std::string before;
        off_t start;
        rlim_t limit;
        // How much of the text the file holds after its earlier bytes.
        std::size_t kept;
    };
    constexpr std::size_t second = hostformat::TextSink::fileChunk + 1000;
    const Case cases[] = {
        {"limit inside the second flush", "", 0, second, second},
        {"text after existing bytes", "existing bytes\n", 15, 15 + 10, 10},
        {"limit at the first byte", "existing bytes\n", 15, 15, 0},
        {"file already past the limit", "existing bytes\n", 15, 4, 0},
        {"cut that would grow the file past the limit", "", 100, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempPath file;
        int fd = -1;
        ASSERT_NO_FATAL_FAILURE(openWith(file, c.before, fd));
        ASSERT_EQ(lseek(fd, c.start, SEEK_SET), c.start);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = c.limit;
            setrlimit(RLIMIT_FSIZE, &limit);
            const TelvoFilterError code = exportTo(fd);
            _exit(length_ == untouchedLength ? code : 99);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fd);
        ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), TELVO_ERR_OUTPUT_UNUSABLE);
        EXPECT_EQ(fileContents(file.path()), c.before + expected_.substr(0, c.kept));
    }
}

}  // namespace
}  // namespace telvo::test
