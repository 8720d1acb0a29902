// The mapping observer of the diagnostics: the steps of every record with the declarations they
// read, and the findings of the record step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "css/stylesheet.h"
#include "diagnostics/finding_list.h"
#include "diagnostics/parse_recorder.h"
#include "diagnostics/source_positions.h"
#include "hostformat/style_record.h"
#include "import/mapping_observer.h"

namespace telvo::diagnostics {

class MappingRecorder final : public import::MappingObserver {
  public:
    MappingRecorder(css::Stylesheet& sheet, const ParseRecorder& parse,
                    const SourcePositions& positions, FindingList& findings)
        : sheet_(sheet), parse_(parse), positions_(positions), findings_(findings) {}

    // False when the recorder ran out of memory on the way; what it holds is then incomplete.
    bool complete() const noexcept { return complete_; }
    std::vector<RecordExplanation> takeRecords() { return std::move(records_); }

    void styleSkipped(const css::Selector& selector, import::SkipReason reason) noexcept override;
    void styleStarted(const css::Selector& selector) noexcept override;
    void styleFinished() noexcept override;
    void stepStarted(std::span<const std::byte> fixed) noexcept override;
    void read(css::PropertyId id, const css::Declaration* declaration) noexcept override;
    void saturated(std::int64_t wanted, std::int64_t stored) noexcept override;
    void stepFinished(std::span<const std::byte> fixed,
                      std::span<const std::byte> appended) noexcept override;

  private:
    struct Read {
        css::PropertyId id;
        const css::Declaration* declaration;
    };
    struct Saturation {
        std::int64_t wanted;
        std::int64_t stored;
    };

    // Runs `work`; an exception leaves the recorder incomplete instead of escaping.
    template <class Work>
    void guarded(Work&& work) noexcept;
    void finishStep(std::span<const std::byte> fixed, std::span<const std::byte> appended);
    void finishStyle();
    void assignBlocks();
    struct Located {
        const css::Rule* rule;
        const css::Declaration* declaration;
    };
    // The style's declarations of the property, in sheet order; the last one counts.
    std::vector<Located> declarationsOf(css::PropertyId id) const;
    const css::Rule* ruleOf(const css::Declaration& declaration) const;
    DeclarationSource sourceOf(const Located& located) const;
    std::size_t offsetOf(const css::Declaration& declaration) const;
    void add(Reason reason, std::size_t offset, std::string detail, css::PropertyId property = 0);

    css::Stylesheet& sheet_;
    const ParseRecorder& parse_;
    const SourcePositions& positions_;
    FindingList& findings_;
    bool complete_ = true;

    std::vector<RecordExplanation> records_;
    std::string name_;
    std::array<std::byte, hostformat::record::fixedPartSize> before_{};
    std::vector<Read> reads_;
    std::vector<Saturation> saturations_;
    // The bytes appended to the record, and the part of them each of its steps appended.
    struct StreamRange {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<std::byte> stream_;
    std::vector<StreamRange> stepStreams_;
    // For each property id of the style: whether a step read it, and whether a step that read
    // it changed the record.
    std::array<bool, css::propertyCount + 1> read_{};
    std::array<bool, css::propertyCount + 1> effective_{};
};

}  // namespace telvo::diagnostics
