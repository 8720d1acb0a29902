#include "expand/side_distribution.h"

#include <array>
#include <cstddef>

#include "css/model_factory.h"
#include "expand/declaration_intake.h"
#include "expand/value_validation.h"
#include "values/ascii.h"

namespace telvo::expand {
namespace {

enum class Side { top, right, bottom, left };

struct Placement {
    Side side;
    std::size_t item;
};

using Row = std::array<Placement, 4>;

// Indexed by the item count less one; each row in the order its declarations are stored.
constexpr std::array<Row, 4> placements{{
    {{{Side::top, 0}, {Side::bottom, 0}, {Side::right, 0}, {Side::left, 0}}},
    {{{Side::top, 0}, {Side::bottom, 0}, {Side::right, 1}, {Side::left, 1}}},
    {{{Side::top, 0}, {Side::right, 1}, {Side::left, 1}, {Side::bottom, 2}}},
    {{{Side::top, 0}, {Side::right, 1}, {Side::bottom, 2}, {Side::left, 3}}},
}};

constexpr css::PropertyId idOf(const BoxSides& sides, Side side) noexcept {
    switch (side) {
        case Side::top:
            return sides.top;
        case Side::right:
            return sides.right;
        case Side::bottom:
            return sides.bottom;
        case Side::left:
            return sides.left;
    }
    // Not reached for the four enumerators; 0 is no property's id.
    return 0;
}

// The unobserved distribution in an arena, which stores what addLonghands and
// addValidLonghands store: each item, and each item equal to an earlier one at once with it,
// is validated once and copied once, and every side it goes to views the copy.
void distributeInArena(css::DeclarationList& list, std::span<const std::string_view> items,
                       std::size_t count, const Row& row, const BoxSides& sides, Items judged) {
    const css::ModelFactory factory(list.arena());
    std::array<std::string_view, 4> trimmed;
    std::array<std::string_view, 4> kept;
    std::array<bool, 4> valid{};
    for (std::size_t item = 0; item < count; ++item) {
        trimmed[item] = values::withoutTrailingSpace(items[item]);
        std::size_t same = 0;
        while (same < item && trimmed[same] != trimmed[item]) {
            ++same;
        }
        if (same < item) {
            valid[item] = valid[same];
            kept[item] = kept[same];
        } else {
            valid[item] = judged == Items::valid || isValidValue(sides.top, trimmed[item]);
            if (valid[item]) {
                kept[item] = factory.keepValue(trimmed[item]);
            }
        }
    }
    for (const Placement& placement : row) {
        if (valid[placement.item]) {
            list.append(
                factory.newDeclarationOfKept(idOf(sides, placement.side), kept[placement.item]));
        }
    }
}

}  // namespace

void distributeOverSides(css::DeclarationList& list, std::span<const std::string_view> items,
                         std::size_t count, const BoxSides& sides, css::ParseObserver* observer,
                         Items judged) {
    if (count > placements.size() && observer != nullptr) {
        observer->tooManyTerms(count);
    }
    if (count == 0 || count > placements.size()) {
        return;
    }
    const Row& row = placements[count - 1];
    if (observer == nullptr && list.arena() != nullptr) {
        distributeInArena(list, items, count, row, sides, judged);
        return;
    }
    // A row's sides that take the same item are neighbours: each such run is stored at once.
    for (std::size_t first = 0; first < row.size();) {
        std::array<css::PropertyId, 4> ids{};
        std::size_t run = 0;
        while (first + run < row.size() && row[first + run].item == row[first].item) {
            ids[run] = idOf(sides, row[first + run].side);
            ++run;
        }
        const auto store = judged == Items::valid ? addValidLonghands : addLonghands;
        store(list, std::span(ids.data(), run), items[row[first].item], observer);
        first += run;
    }
}

}  // namespace telvo::expand
