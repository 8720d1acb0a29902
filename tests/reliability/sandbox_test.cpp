// The module in a sandbox whose system-call filter refuses to copy memory between processes, as
// container and browser sandboxes do, and in a process with no file descriptor left: the
// pointer probes still tell good memory from bad, and import and export work. Each case runs in
// a child process, which keeps its limits for good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "guarded_pages.h"
#include "sample_inputs.h"

namespace telvo::test {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t auditArch = AUDIT_ARCH_AARCH64;
#elif defined(__i386__)
constexpr std::uint32_t auditArch = AUDIT_ARCH_I386;
#else
// The filter needs the processor's audit architecture.
constexpr std::uint32_t auditArch = 0;
#endif

// Makes process_vm_readv and process_vm_writev fail with `error` in this process from now on.
bool refuseMemoryCopies(int error) {
    std::array<sock_filter, 8> program{{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_process_vm_readv, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_process_vm_writev, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA)),
    }};
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

bool copyFails(int error) {
    char from = 'x';
    char to = 0;
    iovec local{&to, 1};
    iovec remote{&from, 1};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == -1 && errno == error;
}

// The probes and the conversions, checked in a process whose filter refuses memory copies.
void checkUnderFilter(int error, const std::string& sheet, const Bytes& imported,
                      const std::string& exported) {
    const std::size_t page = GuardedPages::pageSize();
    GuardedPages pages(3);
    GuardedPages readOnly(1);
    ASSERT_NE(pages.data(), nullptr);
    ASSERT_NE(readOnly.data(), nullptr);
    std::memset(pages.data(), 'a', 3 * page);
    pages.end()[-1] = '\0';
    readOnly.makeReadOnly();

    ASSERT_TRUE(refuseMemoryCopies(error));
    ASSERT_TRUE(copyFails(error));

    EXPECT_TRUE(platform::isReadable(pages.data(), 3 * page));
    EXPECT_TRUE(platform::isReadable(readOnly.data(), page));
    EXPECT_FALSE(platform::isReadable(pages.data() + 1, 3 * page));
    EXPECT_FALSE(platform::isReadable(pages.end(), 1));
    EXPECT_FALSE(platform::isReadable(nullptr, 1));
    EXPECT_EQ(platform::readableStringLength(reinterpret_cast<const char*>(pages.data())),
              3 * page - 1);
    pages.end()[-1] = 'a';
    EXPECT_EQ(platform::readableStringLength(reinterpret_cast<const char*>(pages.data())),
              std::nullopt);
    EXPECT_EQ(platform::wideStringLength(pages.data()), 0u);
    pages.end()[-2] = '\0';
    pages.end()[-1] = '\0';
    EXPECT_EQ(platform::wideStringLength(pages.data()), (3 * page - 2) / 2);
    pages.end()[-2] = 'a';
    pages.end()[-1] = 'a';

    EXPECT_TRUE(platform::isWritable(pages.data(), 3 * page));
    EXPECT_FALSE(platform::isWritable(readOnly.data(), 1));
    EXPECT_FALSE(platform::isWritable(pages.end() - 1, 2));

    EXPECT_EQ(importedBytes(sheet.c_str()), imported);
    const platform::GlobalHandle host = globalBlockOf(hostDocumentFrom(imported));
    const ExportResult result = exportToMemory(host);
    EXPECT_EQ(result.code, TELVO_OK);
    EXPECT_EQ(result.text, exported);
    platform::globalFree(host);
    // A text that runs into a page that cannot be read.
    void* out = untouchedHandle;
    EXPECT_EQ(runJob<ImportJob>(pages.data(), &out), TELVO_ERR_BAD_INPUT);
    EXPECT_EQ(out, untouchedHandle);
    // An out-pointer that cannot be written.
    EXPECT_EQ(runJob<ImportJob>(sheet.c_str(), reinterpret_cast<void**>(readOnly.data())),
              TELVO_ERR_GENERAL);
}

// Ends the child process of a death test with the failures of its checks, which its parent
// shows: 1 when there were any, else 0.
[[noreturn]] void exitWithFailures() {
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() == nullptr ? "" : part.file_name(),
                         part.line_number(), part.message());
        }
    }
    std::fflush(stderr);
    std::_Exit(result.Failed() ? 1 : 0);
}

class Sandbox : public ::testing::TestWithParam<int> {};

TEST_P(Sandbox, ProbesAndConversionsWorkWhenMemoryCopiesAreRefused) {
    if (auditArch == 0) {
        GTEST_SKIP() << "no system-call filter for this processor";
    }
    const std::string sheet = sampleSheet(3);
    const Bytes imported = importedBytes(sheet.c_str());
    ASSERT_FALSE(imported.empty());
    const platform::GlobalHandle host = globalBlockOf(hostDocumentFrom(imported));
    const ExportResult exported = exportToMemory(host);
    platform::globalFree(host);
    ASSERT_EQ(exported.code, TELVO_OK);
    EXPECT_EXIT(
        {
            checkUnderFilter(GetParam(), sheet, imported, exported.text);
            exitWithFailures();
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Refusals, Sandbox, ::testing::Values(EPERM, ENOSYS, EACCES));

// Long runs of a read probe go through a pipe; with no descriptor left for one they are copied
// instead, and still stop at the first page that cannot be read.
void checkWithNoDescriptorLeft(const std::string& sheet, const Bytes& imported) {
    constexpr std::size_t count = 300;
    GuardedPages pages(count);
    const std::size_t size = count * GuardedPages::pageSize();
    ASSERT_NE(pages.data(), nullptr);
    std::memset(pages.data(), 'a', size);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    const auto limit = static_cast<rlim_t>(lowestFree);
    const rlimit none{limit, limit};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    std::array<int, 2> ends{};
    ASSERT_NE(pipe2(ends.data(), O_CLOEXEC), 0);

    const auto* text = reinterpret_cast<const char*>(pages.data());
    EXPECT_TRUE(platform::isReadable(pages.data(), size));
    EXPECT_FALSE(platform::isReadable(pages.data() + 1, size));
    EXPECT_EQ(platform::readableStringLength(text), std::nullopt);
    pages.data()[size / 2] = '\0';
    EXPECT_EQ(platform::readableStringLength(text), size / 2);
    EXPECT_EQ(importedBytes(sheet.c_str()), imported);
}

TEST(NoDescriptorLeft, LongReadProbesStillStopAtTheFirstBadPage) {
    const std::string sheet = sampleSheet(3);
    const Bytes imported = importedBytes(sheet.c_str());
    ASSERT_FALSE(imported.empty());
    EXPECT_EXIT(
        {
            checkWithNoDescriptorLeft(sheet, imported);
            exitWithFailures();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace telvo::test
