/*
 * Turns the steps of an import report into field changes and block changes for each record. The
 * result block, when there is one, is decoded once and shared by all records. A record's fixed
 * part is rebuilt backwards from its final bytes, which gives the state before each step; that
 * state is then compared with itself plus the step's new bytes. The explained steps keep pointers
 * into the report, so the report must outlive what is returned.
 */
#include "explanation.h"

#include <algorithm>

#include "observed_import.h"
#include "record_view.h"
#include "value_text.h"
#include "vocabulary.h"

namespace telvo::tool {
namespace {

namespace hf = hostformat;
using Fixed = hf::FixedPart;

// Writes a change's bytes into the fixed part; bytes past its end are not the fixed part's.
void overlay(Fixed& fixed, std::uint32_t offset, const std::vector<std::byte>& bytes) {
    // Without this return the unsigned subtraction below would wrap for an offset past the end,
    // and the copy would no longer be cut. A change of 8 bytes that starts 2 bytes before the end
    // copies 2.
    if (offset >= hf::record::fixedPartSize) {
        return;
    }
    const std::size_t size = std::min(bytes.size(), hf::record::fixedPartSize - offset);
    std::copy_n(bytes.begin(), size, fixed.area(hf::Area{offset, size}).begin());
}

// The record's fixed part as the result block holds it; zeros when the block has no such
// record.
Fixed finalFixedPart(const diagnostics::ImportReport& report, const DecodedResult* result,
                     std::uint32_t index) {
    if (result == nullptr || index >= result->recordOffsets.size()) {
        return {};
    }
    // The offset must leave a whole fixed part after it in the block, so the result has to be the
    // one decoded from this same report.
    const auto bytes = std::span(report.resultBlock)
                           .subspan(result->recordOffsets[index])
                           .first<hf::record::fixedPartSize>();
    return Fixed(bytes);
}

BlockChange blockChange(const diagnostics::AppendedBlock& block) {
    BlockChange change{block.index, nameOr(extensionIds(), block.id, "block"), {}};
    const Extension e = decodeExtension(block.bytes);
    if (e.shape != Extension::Shape::table) {
        change.value = extensionValueText(e);
        return change;
    }
    constexpr std::size_t payloadOffset = hf::extblock::table::payloadOffset;
    // The step's range is half-open: one that ends exactly at payloadOffset is head only, one that
    // begins there is payload only.
    const bool head = block.begin < payloadOffset;
    const bool payload = block.end > payloadOffset;
    std::vector<std::string> fields;
    for (const auto& [attribute, value] : tablePayloadRows(e.table)) {
        fields.push_back(attribute + " " + value);
    }
    const std::string payloadText = fields.empty() ? "nothing set" : joinedText(fields);
    if (head && payload) {
        change.value = extensionValueText(e);
        if (!fields.empty()) {
            change.value += " (" + payloadText + ")";
        }
    } else if (head) {
        change.value = extensionValueText(e);
        change.part = BlockChange::Part::head;
    } else {
        change.value = payloadText;
        change.part = BlockChange::Part::payload;
    }
    return change;
}

ExplainedRecord explainRecord(const diagnostics::ImportReport& report, const DecodedResult* result,
                              const diagnostics::RecordExplanation& record) {
    ExplainedRecord out{reportText(record.name), record.at, record.index, {}};
    if (result != nullptr && record.index < result->records.size()) {
        out.name = result->records[record.index].name;
    }
    const std::size_t count = record.steps.size();
    // One state more than there are steps: before[k] stands ahead of step k, and before[count] is
    // the final state.
    std::vector<Fixed> before(count + 1);
    before[count] = finalFixedPart(report, result, record.index);
    // Undoing runs from the last step to the first. If step 0 set a byte from 0 to 3 and step 1
    // from 3 to 5, before[2] holds 5, before[1] holds 3 and before[0] holds 0.
    for (std::size_t k = count; k-- > 0;) {
        before[k] = before[k + 1];
        for (const diagnostics::FixedChange& change : record.steps[k].changes) {
            overlay(before[k], change.offset, change.before);
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const diagnostics::Step& step = record.steps[k];
        // Built from the step's own new bytes instead of taken from before[k + 1], which lacks
        // them when the result block has no such record: a lone step from 0 to 7 would then
        // compare 0 with 0 and show nothing.
        Fixed after = before[k];
        for (const diagnostics::FixedChange& change : step.changes) {
            overlay(after, change.offset, change.after);
        }
        ExplainedStep explained{fixedPartChanges(before[k], after), {}, &step};
        for (const diagnostics::AppendedBlock& block : step.blocks) {
            explained.blocks.push_back(blockChange(block));
        }
        out.steps.push_back(std::move(explained));
    }
    return out;
}

}  // namespace

std::vector<ExplainedRecord> explainRecords(const diagnostics::ImportReport& report) {
    std::optional<DecodedResult> result;
    // With an empty result block the records keep the report's names and their fixed parts start
    // from zeros.
    if (!report.resultBlock.empty()) {
        result = decodeResultBlock(report.resultBlock);
    }
    std::vector<ExplainedRecord> records;
    for (const diagnostics::RecordExplanation& record : report.records) {
        records.push_back(explainRecord(report, result ? &*result : nullptr, record));
    }
    return records;
}

}  // namespace telvo::tool
