/*
 * Replaces a generic font family with its face name by binary search, and checks at compile time
 * the table order and keyword positions that lookups rely on.
 */
#include "values/font_vocabulary.h"

#include <algorithm>

namespace telvo::values {
namespace {

constexpr auto byFamily = [](const GenericFontFace& row, std::string_view family) {
    return row.family < family;
};

static_assert(genericFontFaces.size() == 5 && fontSizeKeywords.size() == 7 &&
              borderWidthKeywords.size() == 3);
static_assert(std::is_sorted(genericFontFaces.begin(), genericFontFaces.end(),
                             [](const GenericFontFace& a, const GenericFontFace& b) {
                                 return a.family < b.family;
                             }),
              "generic font faces: sorted by family");
static_assert(fontSizeKeywords[3] == "medium" && borderWidthKeywords[1] == "medium");

}  // namespace

std::string_view faceForFamily(std::string_view family) noexcept {
    const auto row =
        std::lower_bound(genericFontFaces.begin(), genericFontFaces.end(), family, byFamily);
    // The search may stop at a neighbour: "sans" lands on "sans-serif", fails the comparison and
    // comes back unchanged, as does "Serif".
    return row != genericFontFaces.end() && row->family == family ? row->face : family;
}

}  // namespace telvo::values
