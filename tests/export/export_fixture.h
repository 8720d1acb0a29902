// Runs the export over records laid out as a host document and returns the text it writes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "css/stylesheet.h"
#include "export/export_styles.h"
#include "host_block_builder.h"
#include "hostformat/exchange_block.h"
#include "hostformat/text_sink.h"
#include "platform/platform.h"

namespace telvo::test {

// `sheet` receives the rules the text is written from.
inline std::string exportRecords(const std::vector<Bytes>& records, css::Stylesheet& sheet,
                                 int pixelsPerInch = 96) {
    HostBlockBuilder builder;
    for (const Bytes& r : records) {
        builder.record(r);
    }
    // Kept unchanged until the end as the reference for the comparison of the host's bytes.
    const Bytes bytes = builder.build();
    platform::GlobalHandle handle =
        platform::globalAlloc(platform::gmemMoveableZeroInit, bytes.size());
    // The block is moveable, so it has an address only while locked; the unlock below balances
    // this lock.
    std::memcpy(platform::globalLock(handle), bytes.data(), bytes.size());
    platform::globalUnlock(handle);

    std::string text;
    try {
        void* out = nullptr;
        // Declared inside the try block, so that host and sink are destroyed before the handle is
        // freed, on success as well as on failure.
        const hostformat::HostBlock host(handle);
        hostformat::TextSink sink(reinterpret_cast<void*>(std::intptr_t{-1}), &out);
        exportStyles(host.bytes(), host.header(), pixelsPerInch, sheet, sink);
        // Text can still sit in the sink's buffer, so this has to come before the block is
        // released and its length read.
        sink.flush();
        // From here on the block is this function's to unlock and free. The text is copied out
        // first, with its length from written() and not from a terminator.
        platform::GlobalHandle block = sink.releaseBlock();
        text.assign(static_cast<const char*>(platform::globalLock(block)), sink.written());
        platform::globalUnlock(block);
        platform::globalFree(block);
        // The host's bytes stay as they were.
        EXPECT_EQ(std::memcmp(host.bytes().data(), bytes.data(), bytes.size()), 0);
    } catch (...) {
        // Frees the input and throws on, so a test can catch the FilterError itself.
        platform::globalFree(handle);
        throw;
    }
    platform::globalFree(handle);
    return text;
}

// For tests that look only at the text: the rules are dropped with the local sheet.
inline std::string exportRecords(const std::vector<Bytes>& records, int pixelsPerInch = 96) {
    css::Stylesheet sheet;
    return exportRecords(records, sheet, pixelsPerInch);
}

// A paragraph style with nothing set: no list, no colours.
inline Bytes plainParagraph(std::u16string_view name,
                            const std::function<void(hostformat::FixedPart&)>& setup = {}) {
    return makeRecord(name, [&](hostformat::FixedPart& f) {
        f.set(hostformat::record::listKind, std::int16_t{hostformat::record::noList});
        f.set(hostformat::record::backColor, hostformat::record::noBackColorAlt);
        // Runs after the defaults, so a test can override them. Calling an empty std::function
        // would throw, hence the check.
        if (setup) {
            setup(f);
        }
    });
}

// Leaves charMask alone, so a style made without a setup declares nothing and gives no rule.
inline Bytes characterStyle(std::u16string_view name,
                            const std::function<void(hostformat::FixedPart&)>& setup = {}) {
    return makeRecord(name, [&](hostformat::FixedPart& f) {
        f.set(hostformat::record::styleKind, std::uint16_t{hostformat::record::characterStyle});
        if (setup) {
            setup(f);
        }
    });
}

// Copies one byte per character and cuts a longer name at the end of the area. No terminator is
// written: the bytes behind the name stay as they were.
inline void setFace(hostformat::FixedPart& f, std::string_view face) {
    auto area = f.area(hostformat::record::fontNameA);
    for (std::size_t i = 0; i < face.size() && i < area.size(); ++i) {
        area[i] = static_cast<std::byte>(face[i]);
    }
}

}  // namespace telvo::test
