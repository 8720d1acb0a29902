#include "expand/side_distribution.h"

#include <array>
#include <cstddef>

#include "expand/declaration_intake.h"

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
    return 0;
}

}  // namespace

void distributeOverSides(css::DeclarationList& list, const std::vector<std::string>& items,
                         const BoxSides& sides, css::ParseObserver* observer) {
    if (items.size() > placements.size() && observer != nullptr) {
        observer->tooManyTerms(items.size());
    }
    if (items.empty() || items.size() > placements.size()) {
        return;
    }
    for (const Placement& placement : placements[items.size() - 1]) {
        addLonghand(list, idOf(sides, placement.side), items[placement.item], observer);
    }
}

}  // namespace telvo::expand
