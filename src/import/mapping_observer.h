// What the record step does with each style, told to an observer that a diagnostic tool
// supplies. The filter's own calls pass none; the mapping writes the same bytes either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "css/declarations.h"
#include "css/properties.h"
#include "css/selectors.h"

namespace telvo::import {

enum class SkipReason : std::uint8_t {
    // An earlier selector of the sheet has the name.
    repeatedName,
    // An earlier record of the import has the same UTF-16 name.
    earlierRecord,
    // The UTF-16 name would not fit the record's 16-bit name length.
    nameTooLong,
};

class MappingObserver {
  public:
    MappingObserver() = default;
    MappingObserver(const MappingObserver&) = delete;
    MappingObserver& operator=(const MappingObserver&) = delete;
    virtual ~MappingObserver() = default;

    // The mapping cannot stop for an observer, so none of these may throw.
    virtual void styleSkipped(const css::Selector& selector, SkipReason reason) noexcept = 0;
    // A record is being made for the selector; its steps follow, then styleFinished.
    virtual void styleStarted(const css::Selector& selector) noexcept = 0;
    virtual void styleFinished() noexcept = 0;

    // One mapping step starts, with the record's fixed part as it stands.
    virtual void stepStarted(std::span<const std::byte> fixed) noexcept = 0;
    // The step read a property of the merged style (`declaration` null) or, walking the style's
    // declarations in sheet order, used one declaration. Only reads that find a value are told.
    virtual void read(css::PropertyId id, const css::Declaration* declaration) noexcept = 0;
    // A value that did not fit its field and was stored saturated.
    virtual void saturated(std::int64_t wanted, std::int64_t stored) noexcept = 0;
    // The step ends: the record's fixed part after it, and the extension blocks it appended.
    virtual void stepFinished(std::span<const std::byte> fixed,
                              std::span<const std::byte> appended) noexcept = 0;
};

}  // namespace telvo::import
