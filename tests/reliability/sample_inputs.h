// Inputs shared by the reliability tests: style sheets that reach most of the import mapping,
// host documents made from what import returns, and global memory as the host makes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "filter/call_frame.h"
#include "filter/export_job.h"
#include "filter/import_job.h"
#include "host_block_builder.h"
#include "hostformat/exchange_block.h"
#include "platform/platform.h"

namespace telvo::test {

inline void* const untouchedHandle = reinterpret_cast<void*>(std::intptr_t{0x5A5A});
inline void* const memoryOutput = reinterpret_cast<void*>(std::intptr_t{-1});
inline constexpr std::uint32_t untouchedLength = 0xDEADBEEF;

// The file handle the filter writes a C stream's file through: the Win32 handle, or on Linux the
// descriptor as a pointer-sized integer.
inline void* fileHandleOf(std::FILE* file) {
#ifdef _WIN32
    return reinterpret_cast<void*>(_get_osfhandle(_fileno(file)));
#else
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(fileno(file)));
#endif
}

// An empty file of this test's own in the temporary directory, removed when it goes. Its name
// holds the process and a count, so that no other test, thread or process can take it: under
// Wine, std::tmpfile fails now and then while other processes make temporary files.
class ScratchFile {
  public:
    ScratchFile() {
        static std::atomic<unsigned> made{0};
#ifdef _WIN32
        const int process = _getpid();
#else
        const int process = getpid();
#endif
        path_ = ::testing::TempDir() + "telvo-test-" + std::to_string(process) + "-" +
                std::to_string(made++) + ".tmp";
        file_ = std::fopen(path_.c_str(), "w+b");
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        std::remove(path_.c_str());
    }

    // Null when the file could not be made; the caller reports that.
    std::FILE* get() const {
        return file_;
    }
    const std::string& path() const {
        return path_;
    }

    // Everything the file holds, read from its start; nothing when it could not be made.
    std::string contents() const {
        std::string text;
        if (file_ == nullptr) {
            return text;
        }
        std::rewind(file_);
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file_)) != 0) {
            text.append(chunk, got);
        }
        return text;
    }

    // Cuts the file to nothing; allocates nothing from the C++ heap.
    void empty() {
        if (file_ != nullptr) {
            file_ = std::freopen(path_.c_str(), "w+b", file_);
        }
    }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

// A sheet of a dozen rules over characters, paragraphs, borders, lists, tables, boxes and page
// breaks; `variant` changes names and values so that every variant gives different records.
inline std::string sampleSheet(std::size_t variant) {
    const std::string v = std::to_string(variant);
    const std::string size = std::to_string(8 + variant % 17);
    return "/* variant " + v +
           " */\n"
           "body { font-family: Georgia, 'Times New Roman', serif; font-size: " +
           size + "pt; color: #2" + std::to_string(variant % 10) +
           "2020 }\n"
           "h1, h1.v" +
           v + " { font: bold italic " + size +
           "pt/120% Arial; color: navy; margin: 12pt 0 6pt; page-break-after: avoid }\n"
           "h2.x" +
           v +
           " { font-weight: 700; border-bottom: 1px solid gray; text-align: center }\n"
           "p.note" +
           v + " { font-style: italic; margin-left: 0." + std::to_string(variant % 9 + 1) +
           "in; background-color: #ffffcc; text-indent: -1em }\n"
           "blockquote { margin: 6pt 36pt; text-align: justify; line-height: 1" +
           std::to_string(variant % 9) +
           "0%; widows: 3; orphans: 2 }\n"
           "ul.square { list-style: square inside; padding-left: 2em }\n"
           "ol.v" +
           v +
           " { list-style-type: upper-roman }\n"
           "em, strong { font-style: italic; text-decoration: underline line-through }\n"
           "td.c" +
           v +
           " { padding: 2pt 4pt; border: 1px solid black; vertical-align: top; "
           "background: #eeeeee }\n"
           "table { display: table; width: " +
           std::to_string(50 + variant % 50) +
           "%; border-collapse: collapse }\n"
           "span.box { display: inline; position: relative; top: 3px; float: left; "
           "white-space: nowrap; height: 2em }\n"
           "div.page { page-break-before: always; page-break-inside: avoid; margin: 1cm auto }\n"
           "h1 { color: rgb(10, 20, " +
           std::to_string(variant % 256) + ") }\n";
}

// The sheet as UTF-16 with its byte-order mark and 0 unit, in either byte order.
inline std::u16string utf16Sheet(const std::string& sheet, bool swapped) {
    std::u16string text;
    text.push_back(swapped ? char16_t{0xFFFE} : char16_t{0xFEFF});
    for (const char c : sheet) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(c));
        text.push_back(swapped ? static_cast<char16_t>(unit << 8) : unit);
    }
    text.push_back(u'\0');
    return text;
}

inline platform::GlobalHandle globalBlockOf(const Bytes& bytes) {
    platform::GlobalHandle block =
        platform::globalAlloc(platform::gmemMoveableZeroInit, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(platform::globalLock(block), bytes.data(), bytes.size());
        platform::globalUnlock(block);
    }
    return block;
}

inline Bytes bytesOf(platform::GlobalHandle block) {
    const std::size_t size = platform::globalSize(block);
    const auto* data = static_cast<const std::byte*>(platform::globalLock(block));
    Bytes bytes(data, data + size);
    platform::globalUnlock(block);
    return bytes;
}

// Imports the text and returns the result block's bytes; empty when the import fails.
inline Bytes importedBytes(const void* text) {
    void* result = nullptr;
    if (runJob<ImportJob>(text, &result) != TELVO_OK) {
        return {};
    }
    Bytes bytes = bytesOf(result);
    platform::globalFree(result);
    return bytes;
}

// A host document whose style table holds the records of an import result, each record after
// the first based on the one before it.
inline Bytes hostDocumentFrom(const Bytes& result) {
    namespace record = hostformat::record;
    HostBlockBuilder builder;
    std::size_t at = hostformat::resultheader::size;
    for (std::size_t index = 1; at < result.size(); ++index) {
        const std::uint32_t size = load32(result, at);
        Bytes bytes(result.begin() + static_cast<std::ptrdiff_t>(at),
                    result.begin() + static_cast<std::ptrdiff_t>(at + size));
        hostformat::storeLe(bytes.data() + record::parentIndex.offset,
                            static_cast<std::int16_t>(index - 1));
        builder.record(std::move(bytes));
        at += size;
    }
    return builder.build();
}

struct ExportResult {
    TelvoFilterError code = TELVO_OK;
    std::string text;
};

inline ExportResult exportToMemory(platform::GlobalHandle host) {
    void* out = nullptr;
    std::uint32_t length = 0;
    ExportResult result;
    result.code = runJob<ExportJob>(host, memoryOutput, &out, nullptr, &length);
    if (result.code == TELVO_OK) {
        result.text.assign(static_cast<const char*>(platform::globalLock(out)), length);
        platform::globalUnlock(out);
        platform::globalFree(out);
    }
    return result;
}

}  // namespace telvo::test
