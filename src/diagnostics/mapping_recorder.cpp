/*
 * Follows the mapping of styles to records and turns its notifications into explained steps and
 * findings. A style opens with styleStarted, each step is bracketed by stepStarted and
 * stepFinished with its reads and saturations between them, and styleFinished closes the record. A
 * step's effect is found by comparing the record's fixed part before and after it, while appended
 * bytes gather in one stream that is cut into blocks only when the style ends. Written texts and
 * positions are looked up in the parse recorder by the address of the selector or declaration, so
 * the parse must have filled it first.
 */
#include "diagnostics/mapping_recorder.h"

#include <algorithm>
#include <new>

#include "css/char_class.h"
#include "diagnostics/detail_text.h"
#include "diagnostics/support_row.h"
#include "hostformat/byte_order.h"
#include "hostformat/extension_blocks.h"

namespace telvo::diagnostics {
namespace {

std::string declarationText(const css::Declaration& declaration) {
    return std::string(propertyName(declaration.propertyId())) + ": " +
           std::string(declaration.value());
}

bool hasCapitals(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Why the mapping may have made nothing of a value the validation accepted.
std::string_view ignoredHint(const css::Declaration& declaration) {
    const std::string_view value = declaration.value();
    // Only the first hint that fits is given, so a value with a capital letter gets the one about
    // case whatever else it holds.
    if (hasCapitals(value)) {
        return " (the mapping matches keywords in lower case only)";
    }
    if (isBareNumber(value)) {
        return " (a number without unit)";
    }
    return "";
}

}  // namespace

// The callbacks are noexcept, so an exception let out of one would end the program; those that
// allocate therefore run their work through here. After the first failure complete_ stays false
// and later work is skipped, so nothing builds on half-filled lists.
template <class Work>
void MappingRecorder::guarded(Work&& work) noexcept {
    if (!complete_) {
        return;
    }
    try {
        work();
    } catch (...) {
        complete_ = false;
    }
}

void MappingRecorder::add(Reason reason, std::size_t offset, std::string detail,
                          css::PropertyId property) {
    findings_.add(reason, offset, positions_.at(offset), std::move(detail), supportRowOf(property));
}

void MappingRecorder::styleSkipped(const css::Selector& selector,
                                   import::SkipReason reason) noexcept {
    guarded([&] {
        // A selector the parse recorder does not know has no offset; its finding then goes to
        // offset 0 of the text.
        const std::size_t* offset = parse_.offset(selector);
        const std::string name = quoted(selector.name());
        switch (reason) {
            case import::SkipReason::repeatedName:
                add(Reason::repeatedName, offset != nullptr ? *offset : 0,
                    name +
                        " names a style an earlier selector made: no new record; the "
                        "declarations of every rule that names it go into that one record");
                break;
            // Shares its reason with the case above; only the detail tells the two apart.
            case import::SkipReason::earlierRecord:
                add(Reason::repeatedName, offset != nullptr ? *offset : 0,
                    name + " has the UTF-16 name of an earlier record: no new record");
                break;
            case import::SkipReason::nameTooLong:
                add(Reason::nameTooLong, offset != nullptr ? *offset : 0,
                    name +
                        " is longer than a record's name may be (32766 UTF-16 units): no "
                        "record");
                break;
        }
    });
}

void MappingRecorder::styleStarted(const css::Selector& selector) noexcept {
    guarded([&] {
        const std::size_t* offset = parse_.offset(selector);
        // From here until the next style, rules and declarations are looked up in the sheet by
        // this name.
        name_ = selector.name();
        // The list's size is read before the push, so the first record gets index 0 and a skipped
        // style uses up no number.
        records_.push_back({name_,
                            offset != nullptr ? positions_.at(*offset) : Position{},
                            static_cast<std::uint32_t>(records_.size()),
                            {}});
        // These flags hold for one style: left set from the one before, they would hide this
        // style's unread or ineffective properties from finishStyle.
        read_.fill(false);
        effective_.fill(false);
        stream_.clear();
        stepStreams_.clear();
    });
}

// Takes the snapshot that finishStep compares against and forgets the reads and saturations of the
// step before. It copies into an array of fixed size and allocates nothing, so it does without
// guarded.
void MappingRecorder::stepStarted(std::span<const std::byte> fixed) noexcept {
    std::copy_n(fixed.begin(), std::min(fixed.size(), before_.size()), before_.begin());
    reads_.clear();
    saturations_.clear();
}

// A null declaration means that the step asked for the property as a whole; finishStep then looks
// up which declarations that covers.
void MappingRecorder::read(css::PropertyId id, const css::Declaration* declaration) noexcept {
    guarded([&] {
        const auto same = [&](const Read& r) { return r.id == id && r.declaration == declaration; };
        // Ids above propertyCount would index past the end of read_ and effective_. A repeated
        // read is dropped so that a step does not list the same source twice.
        if (id <= css::propertyCount && std::ranges::none_of(reads_, same)) {
            reads_.push_back({id, declaration});
        }
    });
}

void MappingRecorder::saturated(std::int64_t wanted, std::int64_t stored) noexcept {
    guarded([&] { saturations_.push_back({wanted, stored}); });
}

void MappingRecorder::stepFinished(std::span<const std::byte> fixed,
                                   std::span<const std::byte> appended) noexcept {
    guarded([&] { finishStep(fixed, appended); });
}

void MappingRecorder::styleFinished() noexcept {
    guarded([&] { finishStyle(); });
}

void MappingRecorder::finishStep(std::span<const std::byte> fixed,
                                 std::span<const std::byte> appended) {
    Step step;
    const std::size_t size = std::min(fixed.size(), before_.size());
    // The record's size only counts the blocks, which the step reports themselves.
    for (std::size_t i = hostformat::record::recordSize.end(); i < size;) {
        // Equal bytes separate the runs: if the bytes at n, n+1 and n+3 differ, the step gets one
        // change of two bytes at n and one of a single byte at n+3.
        if (fixed[i] == before_[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < size && fixed[i] != before_[i]) {
            ++i;
        }
        step.changes.push_back({static_cast<std::uint32_t>(start),
                                {before_.begin() + static_cast<std::ptrdiff_t>(start),
                                 before_.begin() + static_cast<std::ptrdiff_t>(i)},
                                {fixed.begin() + static_cast<std::ptrdiff_t>(start),
                                 fixed.begin() + static_cast<std::ptrdiff_t>(i)}});
    }
    const std::size_t streamStart = stream_.size();
    stream_.insert(stream_.end(), appended.begin(), appended.end());
    const bool changed = !step.changes.empty() || !appended.empty();
    // Marked before the return below, because finishStyle must tell a property that was never read
    // from one that was read to no effect. The step is credited as a whole: if it changed
    // anything, each property it read counts as effective.
    for (const Read& r : reads_) {
        read_[r.id] = true;
        effective_[r.id] = effective_[r.id] || changed;
    }
    if (!changed || records_.empty()) {
        return;
    }
    for (const Read& r : reads_) {
        if (r.declaration != nullptr) {
            step.sources.push_back({sourceOf({ruleOf(*r.declaration), r.declaration}), {}});
            continue;
        }
        // The last declaration counts and the earlier ones are listed as replaced: if two rules of
        // the style give the property a and then b, b is the source and a is what it replaced.
        const std::vector<Located> all = declarationsOf(r.id);
        // The step asked for a property the sheet does not give, so there is no source to name; a
        // step left without any source stands for the mapping's default.
        if (all.empty()) {
            continue;
        }
        StepSource source{sourceOf(all.back()), {}};
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            source.replaced.push_back(sourceOf(all[i]));
        }
        step.sources.push_back(std::move(source));
    }
    // A saturation arrives without its property, so it is put down to the step's first read, and
    // to the last declaration of that property when the read names none.
    for (const Saturation& saturation : saturations_) {
        if (reads_.empty()) {
            break;
        }
        const Read& first = reads_.front();
        const css::Declaration* declaration = first.declaration;
        if (declaration == nullptr) {
            const std::vector<Located> all = declarationsOf(first.id);
            declaration = all.empty() ? nullptr : all.back().declaration;
        }
        if (declaration != nullptr) {
            add(Reason::fieldSaturated, offsetOf(*declaration),
                quoted(declarationText(*declaration)) + " gives " +
                    std::to_string(saturation.wanted) + ", beyond what its field holds: " +
                    std::to_string(saturation.stored) + " is stored",
                declaration->propertyId());
        }
    }
    // A step and its stream range are pushed together, because assignBlocks pairs the two lists by
    // index.
    records_.back().steps.push_back(std::move(step));
    stepStreams_.push_back({streamStart, stream_.size()});
}

// A block may be appended in parts by several steps (the table block: its display head, then
// its payload), so the blocks are told once the record is complete, to every step that added
// to them.
void MappingRecorder::assignBlocks() {
    std::vector<Step>& steps = records_.back().steps;
    std::uint32_t index = 0;
    hostformat::forEachExtensionBlock(
        std::as_bytes(std::span(stream_)), [&](const hostformat::ExtensionBlockHead& head) {
            const std::size_t at = head.offset;
            const std::size_t length = head.extent;
            const auto bytes = std::span(stream_).subspan(at, length);
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const StreamRange part = stepStreams_[i];
                if (part.begin < at + length && at < part.end) {
                    // The step's range is clipped to the block and counted from the block's start:
                    // for a block at 20 with 30 bytes, a step that appended [16, 28) gets begin 0
                    // and end 8.
                    steps[i].blocks.push_back(
                        {index,
                         head.id,
                         {bytes.begin(), bytes.end()},
                         static_cast<std::uint32_t>(std::max(part.begin, at) - at),
                         static_cast<std::uint32_t>(std::min(part.end, at + length) - at)});
                }
            }
            ++index;
            return true;
        });
}

void MappingRecorder::finishStyle() {
    if (!records_.empty()) {
        assignBlocks();
    }
    // Cleared only now, since assignBlocks reads both lists.
    stream_.clear();
    stepStreams_.clear();
    // Property ids start at 1, hence the extra element; the one at index 0 is not looked at below.
    std::array<bool, css::propertyCount + 1> given{};
    for (const css::Rule* rule : sheet_.rulesNamed(name_)) {
        for (const auto& declaration : rule->declarations()) {
            given[declaration->propertyId()] = true;
        }
    }
    for (css::PropertyId id = 1; id <= css::propertyCount; ++id) {
        if (!given[id] || effective_[id]) {
            continue;
        }
        const std::vector<Located> all = declarationsOf(id);
        // The list cannot be empty here: given[id] was set from the same rules that declarationsOf
        // walks.
        const css::Declaration& last = *all.back().declaration;
        // A property gets one finding at most for the style, at its last declaration: either no
        // step read it, or the steps that did left the record as it was.
        if (!read_[id]) {
            add(Reason::propertyNotMapped, offsetOf(last),
                quoted(declarationText(last)) +
                    " reaches no field of the record: the host receives nothing of it here",
                id);
        } else {
            add(Reason::valueIgnored, offsetOf(last),
                quoted(declarationText(last)) +
                    " is accepted, but the mapping makes nothing of it" +
                    std::string(ignoredHint(last)),
                id);
        }
    }
}

std::vector<MappingRecorder::Located> MappingRecorder::declarationsOf(css::PropertyId id) const {
    std::vector<Located> found;
    for (const css::Rule* rule : sheet_.rulesNamed(name_)) {
        for (const auto& declaration : rule->declarations()) {
            if (declaration->propertyId() == id) {
                // Holds the address of the declaration in the sheet, which is also the key the
                // parse recorder files its origin under.
                found.push_back({rule, &*declaration});
            }
        }
    }
    return found;
}

// Compares addresses and not contents, since two rules may hold declarations with the same text.
// Gives null when none of the style's rules holds the declaration; sourceOf then leaves ruleAt at
// 0:0.
const css::Rule* MappingRecorder::ruleOf(const css::Declaration& declaration) const {
    for (const css::Rule* rule : sheet_.rulesNamed(name_)) {
        for (const auto& candidate : rule->declarations()) {
            if (&*candidate == &declaration) {
                return rule;
            }
        }
    }
    return nullptr;
}

std::size_t MappingRecorder::offsetOf(const css::Declaration& declaration) const {
    const DeclarationOrigin* origin = parse_.origin(declaration);
    return origin != nullptr ? origin->nameOffset : 0;
}

DeclarationSource MappingRecorder::sourceOf(const Located& located) const {
    DeclarationSource source;
    const css::Declaration& declaration = *located.declaration;
    source.stored = declarationText(declaration);
    if (const DeclarationOrigin* origin = parse_.origin(declaration); origin != nullptr) {
        source.at = positions_.at(origin->nameOffset);
        source.written = origin->written;
        source.fromShorthand = origin->fromShorthand;
    }
    source.selector = name_;
    if (located.rule != nullptr) {
        // A rule can name several styles; ruleAt is the place of the selector that names this one,
        // so for a rule with selectors a and b, the style b gets the position of b.
        for (const auto& selector : located.rule->selectors()) {
            if (selector->name() == name_) {
                if (const std::size_t* offset = parse_.offset(*selector); offset != nullptr) {
                    source.ruleAt = positions_.at(*offset);
                }
                break;
            }
        }
    }
    return source;
}

}  // namespace telvo::diagnostics
