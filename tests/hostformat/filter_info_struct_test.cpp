// telvo/telvo17_css.h, written by hand, lays out TelvoFilterInfo as the format description gives
// the filter-info block; telvo17_css_format.h is generated from the description.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "hostformat/exchange_block.h"
#include "hostformat/format_description.h"
#include "telvo/telvo17_css.h"

namespace {

namespace hf = telvo::hostformat;
namespace format = hf::format;

constexpr const format::InfoField& infoFieldOf(std::string_view name) {
    return *std::ranges::find(format::filterInfoFields, name, &format::InfoField::name);
}

static_assert(sizeof(TelvoFilterInfo) == hf::filterinfo::fullSize);
static_assert(offsetof(TelvoFilterInfo, size) == infoFieldOf("size").offset);
static_assert(offsetof(TelvoFilterInfo, lowestVersion) == infoFieldOf("lowestVersion").offset);
static_assert(offsetof(TelvoFilterInfo, highestVersion) == infoFieldOf("highestVersion").offset);
static_assert(offsetof(TelvoFilterInfo, fixedValue12) == infoFieldOf("fixedValue12").offset);
static_assert(offsetof(TelvoFilterInfo, fixedValue22) == infoFieldOf("fixedValue22").offset);
static_assert(sizeof(TelvoFilterInfo::fixedValue22) == infoFieldOf("fixedValue22").width);

}  // namespace
