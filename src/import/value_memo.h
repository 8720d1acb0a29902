// The lengths and colours the mapping reads, remembered by their text for the rest of an
// import: the styles of a sheet give a few hundred different lengths and colours thousands of
// times, and finding a text among those read before costs a tenth of reading a colour again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/unaligned_words.h"
#include "css/value_keywords.h"
#include "values/lengths.h"
#include "values/parse_color.h"

namespace telvo::import {

namespace detail {

// The first and the last eight bytes of a text of eight or more, overlapping in a shorter one;
// of a shorter text, its first and last four, or its first, middle and last byte. Together
// with the size they tell the texts of up to sixteen bytes apart.
struct TextWords {
    std::uint64_t first;
    std::uint64_t last;
};

inline TextWords textWords(std::string_view text) {
    const char* at = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
        return {base::word8At(at), base::word8At(at + size - 8)};
    }
    if (size >= 4) {
        return {base::word4At(at), base::word4At(at + size - 4)};
    }
    const auto first = static_cast<unsigned char>(at[0]);
    const auto middle = static_cast<unsigned char>(at[size / 2]);
    const auto last = static_cast<unsigned char>(at[size - 1]);
    return {std::uint64_t{first} | std::uint64_t{middle} << 8 | std::uint64_t{last} << 16, 0};
}

inline values::ColorRef readColour(std::string_view text) {
    return values::parseColor(text);
}

}  // namespace detail

// Results of `Read` by text, for texts of 1 to MaxText bytes, in Slots slots of which a text
// can take one alone; a text that finds its slot taken by another replaces it. Other texts are
// read each time.
template <class Result, Result (*Read)(std::string_view), std::size_t MaxText, std::size_t Slots>
class TextMemo {
    static_assert(MaxText >= 16 && MaxText < 256);
    static_assert((Slots & (Slots - 1)) == 0, "slots are a power of two");

  public:
    Result operator()(std::string_view text) {
        const std::size_t size = text.size();
        if (size == 0 || size > MaxText) {
            return Read(text);
        }
        const detail::TextWords words = detail::textWords(text);
        const std::uint64_t mixed =
            (words.first * 0x9E3779B97F4A7C15 ^ words.last) * 0xFF51AFD7ED558CCD ^ size;
        Slot& slot = slots_[static_cast<std::size_t>(mixed >> 40) & (Slots - 1)];
        if (slot.size == size && slot.words.first == words.first && slot.words.last == words.last &&
            (size <= 16 || std::memcmp(slot.longText.data(), text.data(), size) == 0)) {
            return slot.result;
        }
        slot.result = Read(text);
        slot.size = static_cast<std::uint8_t>(size);
        slot.words = words;
        if (size > 16) {
            std::memcpy(slot.longText.data(), text.data(), size);
        }
        return slot.result;
    }

  private:
    struct Slot {
        // With the size, the words are the whole of a text of up to sixteen bytes.
        detail::TextWords words{};
        std::uint8_t size = 0;  // 0: free
        Result result{};
        // A longer text, whole.
        std::array<char, MaxText == 16 ? 0 : MaxText> longText{};
    };

    std::array<Slot, Slots> slots_{};
};

// A text's length as values::readLength reads it, its colour as values::parseColor and its
// keyword as css::valueIdOf finds it.
class ValueMemo {
  public:
    values::LengthValue length(std::string_view text) {
        values::LengthValue read = lengths_(text);
        // A size keyword's result is a view of its text: this text, not the one first read.
        if (!read.keyword.empty()) {
            read.keyword = text;
        }
        return read;
    }
    values::ColorRef colour(std::string_view text) { return colours_(text); }
    css::ValueId keyword(std::string_view text) { return keywords_(text); }

  private:
    TextMemo<values::LengthValue, &values::readLength, 16, 128> lengths_;
    TextMemo<values::ColorRef, &detail::readColour, 32, 128> colours_;
    TextMemo<css::ValueId, &css::valueIdOf, 16, 64> keywords_;
};

}  // namespace telvo::import
