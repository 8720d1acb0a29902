// Export of host documents built from the input: mostly valid headers, section or entry chains,
// table headers and records whose fields, names and extension blocks come from the input, with
// now and then a field that breaks the format, so that the walk, the parent comparison, the
// record mapping and the writer are all reached.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostformat/byte_order.h"
#include "hostformat/style_record.h"
#include "invariants.h"

namespace {

namespace record = telvo::hostformat::record;
namespace extblock = telvo::hostformat::extblock;
using telvo::hostformat::FixedPart;
using telvo::test::Bytes;

// One in `chance` times true.
bool now(FuzzedDataProvider& in, unsigned chance) {
    // With no input bytes left, ConsumeIntegralInRange gives its lowest value, here 1, so the
    // answer is then true whatever the chance is.
    return in.ConsumeIntegralInRange<unsigned>(1, chance) == 1;
}

// One name in three comes from a short list, which makes equal names in one document likely; the
// others are built unit by unit.
std::u16string styleName(FuzzedDataProvider& in) {
    // Two pairs differ only in letter case, one name is empty, and "Quote #1" and "a/b" hold
    // characters that TELVO_ERR_BAD_STYLE_NAME stands for.
    static constexpr const char16_t* known[] = {
        u"[NORMAL]", u"[normal]", u"body", u"Body", u"Heading 1",
        u"p",        u"Quote #1", u"a/b",  u"",     u"Strong Emphasis"};
    if (now(in, 3)) {
        return known[in.ConsumeIntegralInRange<std::size_t>(0, std::size(known) - 1)];
    }
    std::u16string name;
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(1, 24);
    for (std::size_t i = 0; i < length; ++i) {
        // The range from A to z takes in the characters between Z and a, the backslash among them,
        // so even an ordinary draw can give a name that export refuses. A unit drawn freely may be
        // 0 or half of a surrogate pair.
        name.push_back(now(in, 8) ? in.ConsumeIntegral<char16_t>()
                                  : static_cast<char16_t>(in.ConsumeIntegralInRange('A', 'z')));
    }
    return name;
}

// A field that is passed over keeps the value it already has in the record being built.
template <typename T>
void maybe(FuzzedDataProvider& in, FixedPart& fixed, telvo::hostformat::Field<T> field) {
    if (now(in, 2)) {
        fixed.set(field, in.ConsumeIntegral<T>());
    }
}

// Fields and masks are drawn independently: a field may be filled while its mask bit is clear, or
// left alone while the bit is set.
void fillFixedPart(FuzzedDataProvider& in, FixedPart& fixed, std::size_t records) {
    fixed.set(record::styleKind, now(in, 10) ? in.ConsumeIntegral<std::uint16_t>()
                                             : in.ConsumeIntegralInRange<std::uint16_t>(1, 2));
    // Indexes are 1-based and 0 means no parent. With 24 records the usual range is 0 to 25: the
    // record itself, later records and one index past the end can all come up, so parent chains
    // may form a loop.
    fixed.set(record::parentIndex, now(in, 10) ? in.ConsumeIntegral<std::int16_t>()
                                               : in.ConsumeIntegralInRange<std::int16_t>(
                                                     0, static_cast<std::int16_t>(records + 1)));
    maybe(in, fixed, record::fontSize);
    if (now(in, 2)) {
        fixed.set(record::fontWeight, now(in, 2) ? std::int16_t{700} : std::int16_t{400});
    }
    maybe(in, fixed, record::italic);
    maybe(in, fixed, record::underline);
    maybe(in, fixed, record::strikeout);
    if (now(in, 2)) {
        const std::string face = in.ConsumeRandomLengthString(40);
        const auto area = fixed.area(record::fontNameA);
        // The name area has 32 bytes and a face up to 40, so the second bound keeps the copy
        // inside; a face of 32 bytes or more leaves no padding.
        for (std::size_t i = 0; i < face.size() && i < area.size(); ++i) {
            area[i] = static_cast<std::byte>(face[i]);
        }
    }
    maybe(in, fixed, record::textColor);
    maybe(in, fixed, record::backColor);
    maybe(in, fixed, record::paraFlags);
    maybe(in, fixed, record::leftIndent);
    maybe(in, fixed, record::rightIndent);
    maybe(in, fixed, record::firstIndent);
    maybe(in, fixed, record::spaceBefore);
    maybe(in, fixed, record::spaceAfter);
    maybe(in, fixed, record::lineSpacing);
    maybe(in, fixed, record::borderFlags);
    maybe(in, fixed, record::borderWidth);
    maybe(in, fixed, record::borderDistance);
    if (now(in, 2)) {
        // The format names the kinds 0 to 7; 8 is the first value beyond them.
        fixed.set(record::listKind, in.ConsumeIntegralInRange<std::int16_t>(0, 8));
    }
    maybe(in, fixed, record::listWord1);
    maybe(in, fixed, record::listByte1);
    maybe(in, fixed, record::listWord2);
    maybe(in, fixed, record::listWord3);
    maybe(in, fixed, record::listWord4);
    maybe(in, fixed, record::listWord5);
    maybe(in, fixed, record::bulletChar);
    maybe(in, fixed, record::listWord6);
    fixed.set(record::charMask, in.ConsumeIntegral<std::uint32_t>());
    fixed.set(record::paraMask, in.ConsumeIntegral<std::uint32_t>());
}

// Blocks lie back to back, each starting with its whole size and its id. The two are drawn
// separately, so an id can come with the size of another shape.
Bytes extensionBlocks(FuzzedDataProvider& in) {
    Bytes blocks;
    const unsigned count = in.ConsumeIntegralInRange(0u, 4u);
    for (unsigned i = 0; i < count; ++i) {
        static constexpr std::size_t sizes[] = {extblock::keyword::size, extblock::value::size,
                                                extblock::table::size};
        std::size_t size = sizes[in.ConsumeIntegralInRange<std::size_t>(0, 2)];
        if (now(in, 20)) {
            // The lower limit is 8 because the size and the id stored below fill the first 8 bytes
            // of the block.
            size = in.ConsumeIntegralInRange<std::size_t>(8, 200);
        }
        const std::size_t at = blocks.size();
        blocks.resize(at + size);
        telvo::hostformat::storeLe(blocks.data() + at, static_cast<std::uint32_t>(size));
        // The format's ids run from 1 to 21 with gaps at 3, 10 and 11, so some draws name no known
        // block.
        telvo::hostformat::storeLe(blocks.data() + at + 4,
                                   in.ConsumeIntegralInRange<std::uint32_t>(1, 22));
        // Payload bytes that the input no longer covers stay 0 from the resize.
        for (std::size_t b = 8; b < size && in.remaining_bytes() != 0; ++b) {
            blocks[at + b] = std::byte{in.ConsumeIntegral<std::uint8_t>()};
        }
    }
    return blocks;
}

}  // namespace

// Each draw depends on those before it: adding, removing or moving one makes saved inputs decode
// to other documents.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    telvo::test::HostBlockBuilder builder;
    if (now(in, 8)) {
        // Reaches 20 past both ends of the accepted range, 900 to 1700.
        builder.version(in.ConsumeIntegralInRange<std::uint16_t>(880, 1720));
    } else {
        builder.version(in.ConsumeIntegralInRange<std::uint16_t>(900, 1700));
    }
    if (now(in, 4)) {
        // At least one entry, since an entry count of 0 would not select the entry chain.
        std::vector<std::uint32_t> entries(in.ConsumeIntegralInRange(1u, 3u));
        for (std::uint32_t& length : entries) {
            length = in.ConsumeIntegralInRange(0u, 40u);
        }
        builder.entries(std::move(entries));
    } else {
        const unsigned sections = in.ConsumeIntegralInRange(0u, 3u);
        for (unsigned i = 0; i < sections; ++i) {
            builder.section(styleName(in), in.ConsumeIntegralInRange<std::size_t>(0, 64));
        }
    }
    if (now(in, 4)) {
        builder.tableHeaderLength(in.ConsumeIntegralInRange<std::uint16_t>(0, 60),
                                  in.ConsumeIntegralInRange<std::uint16_t>(0, 8),
                                  in.ConsumeIntegralInRange<std::uint16_t>(0, 8));
    }
    if (now(in, 16)) {
        // Any 32-bit size may be stated, whatever the table holds; 48 or less says that it has no
        // styles.
        builder.tableSize(in.ConsumeIntegral<std::uint32_t>());
    }
    const std::size_t records = in.ConsumeIntegralInRange<std::size_t>(0, 24);
    // May stop before the planned number of records, while parent indexes are still drawn from the
    // planned number.
    for (std::size_t i = 0; i < records && in.remaining_bytes() != 0; ++i) {
        // Name and blocks are drawn in statements of their own, which fixes their order; as
        // arguments of one call they could be drawn in either order.
        const std::u16string name = styleName(in);
        const Bytes blocks = extensionBlocks(in);
        Bytes bytes = telvo::test::makeRecord(
            name, [&](FixedPart& fixed) { fillFixedPart(in, fixed, records); }, blocks);
        // Overwritten after the record is complete, so that the stated size need not match its
        // bytes.
        if (now(in, 30)) {
            telvo::hostformat::storeLe(bytes.data() + record::recordSize.offset,
                                       in.ConsumeIntegral<std::uint32_t>());
        }
        if (now(in, 30)) {
            telvo::hostformat::storeLe(bytes.data() + record::nameLength.offset,
                                       in.ConsumeIntegral<std::uint16_t>());
        }
        builder.record(std::move(bytes));
    }
    Bytes document = builder.build();
    // The cut comes after the build, so header counts and offsets still describe the full
    // document.
    if (now(in, 20) && !document.empty()) {
        document.resize(in.ConsumeIntegralInRange<std::size_t>(0, document.size()));
    }
    telvo::fuzz::exportAndCheck(document);
    return 0;
}
