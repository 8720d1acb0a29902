// The property targets against the mapping: each row's example, imported with observers, changes
// exactly the row's fields and blocks, and only the steps that read the property change them.
#include "hostformat/property_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "css/properties.h"
#include "diagnostics/import_report.h"
#include "hostformat/byte_order.h"
#include "hostformat/format_description.h"
#include "hostformat/style_record.h"
#include "hostformat/vocabularies.h"

namespace telvo::diagnostics {
namespace {

namespace hf = hostformat;
namespace format = hf::format;
namespace targets = hf::targets;

// The result points into propertyTargets itself. Null means that the property has no row: allow
// then adds nothing from the table, and the coverage test asks for a vocabulary block instead.
const targets::PropertyTarget* targetOf(std::string_view property) {
    for (const targets::PropertyTarget& target : targets::propertyTargets) {
        if (target.property == property) {
            return &target;
        }
    }
    return nullptr;
}

// What a set of properties may change: their rows' fields and blocks, a keyword-block
// vocabulary's block, the mask fields that go with every field, and the style kind that the
// classification gives a style whose borders, paddings or vertical-align make it table-like.
struct Allowed {
    std::set<std::string> fields{"charMask", "paraMask", "styleKind"};
    std::set<std::uint32_t> blocks;
};

// Adds to what the set already holds, so calling it for each source of a step gives the union of
// what those properties may change. A property with neither a row nor a vocabulary adds nothing.
void allow(Allowed& allowed, std::string_view property) {
    if (const targets::PropertyTarget* target = targetOf(property)) {
        for (const char* field : target->fields) {
            if (field != nullptr) {
                allowed.fields.insert(field);
            }
        }
        for (const std::uint32_t id : target->blocks) {
            allowed.blocks.insert(id);
        }
        // The first slot speaks for the whole array, so a row that names table fields must fill
        // them from slot 0 on, or its display block would be reported as not allowed.
        if (target->tableFields[0] != nullptr) {
            allowed.blocks.insert(hf::extblock::display);
        }
    }
    for (const hf::vocab::Vocabulary* vocabulary : hf::vocab::all) {
        // Both tests are needed: a vocabulary of the same name with another target gives no block
        // to allow.
        if (vocabulary->name == property && vocabulary->target == hf::vocab::Target::keywordBlock) {
            allowed.blocks.insert(vocabulary->block);
        }
    }
}

// The stored text starts with the property's name, so "margin-top: 1px" gives "margin-top".
// Cutting at the first colon leaves later colons in the value harmless, and a text without a colon
// comes back whole.
std::string propertyOf(const StepSource& source) {
    const std::string& stored = source.declaration.stored;
    return stored.substr(0, stored.find(':'));
}

// Maps one byte to the field whose half-open range holds it: a field at offset 8 of width 4 takes
// bytes 8 to 11. A byte outside the fields gets a text such as "offset 12", which matches no field
// name and so fails the check with a readable place.
std::string fieldAt(std::uint32_t offset) {
    for (const format::RecordField& field : format::recordFields) {
        if (offset >= field.offset && offset < field.offset + field.width) {
            return std::string(field.name);
        }
    }
    return "offset " + std::to_string(offset);
}

// Reads four little-endian bytes at the mask's offset. A block too short to hold them counts as a
// mask of 0, which adds no bits when the caller ORs the masks together.
std::uint32_t payloadMask(const AppendedBlock& block) {
    const std::size_t at = hf::extblock::table::mask.offset;
    if (block.bytes.size() < at + 4) {
        return 0;
    }
    return hf::loadLe<std::uint32_t>(block.bytes.data() + at);
}

}  // namespace
}  // namespace telvo::diagnostics

namespace telvo::hostformat::targets {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in PropertyTarget's
// own namespace; that is why the unnamed namespace is closed above and opened again below. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const PropertyTarget& target, std::ostream* out) {
    *out << target.property;
}
}  // namespace telvo::hostformat::targets

namespace telvo::diagnostics {
namespace {

// Holds no state, as the row under test is the parameter. The plain TESTs below share the suite
// name but not this class; the rows run under the name Rows/PropertyTargets.
class PropertyTargets : public ::testing::TestWithParam<targets::PropertyTarget> {};

// Checks the row from both sides. While walking the steps it rejects a change that no source of
// the step allows, and collects what the steps reading this row's property change. Afterwards each
// field, block and table field the row names must be among the collected ones.
TEST_P(PropertyTargets, ExampleSetsTheRowsFieldsAndBlocks) {
    const targets::PropertyTarget& target = GetParam();
    std::string css;
    std::size_t styles = 0;
    // Each part of the example becomes a style of its own: "a: 1 | b: 2" gives "s0 { a: 1 }" and
    // "s1 { b: 2 }", with styles ending at 2. The last part has no bar, so substr takes the rest
    // and the empty view ends the loop.
    for (std::string_view rest = target.example; !rest.empty(); ++styles) {
        const std::size_t bar = rest.find(" | ");
        css.append("s").append(std::to_string(styles)).append(" { ");
        css.append(rest.substr(0, bar)).append(" }\n");
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 3);
    }
    // The span is one byte longer than the text, to take in the terminating null that c_str()
    // provides.
    const ImportReport report =
        analyseImport(std::as_bytes(std::span(css.c_str(), css.size() + 1)));
    ASSERT_EQ(report.records.size(), styles) << css;

    std::set<std::string> changed;
    std::set<std::uint32_t> appended;
    std::uint32_t tableMask = 0;
    for (const RecordExplanation& record : report.records) {
        for (const Step& step : record.steps) {
            // Built anew for each step, since what one step's sources allow must not excuse a
            // change made by another step.
            Allowed allowed;
            // Stays false for steps that do not read the row's property, so another declaration in
            // the example cannot satisfy the row's expectations.
            bool reads = false;
            for (const StepSource& source : step.sources) {
                allow(allowed, propertyOf(source));
                reads = reads || propertyOf(source) == target.property;
            }
            for (const FixedChange& change : step.changes) {
                for (std::uint32_t i = 0; i < change.after.size(); ++i) {
                    // Empty before bytes mean that every byte of after counts as changed.
                    // Otherwise the bytes are compared in pairs, which needs before to be as long
                    // as after: 00 00 turning into 00 01 at offset 10 reports only the field that
                    // holds offset 11.
                    if (change.before.empty() || change.before[i] != change.after[i]) {
                        const std::string field = fieldAt(change.offset + i);
                        // A step without sources rests on no declaration, so there is no row to
                        // hold it to.
                        EXPECT_TRUE(step.sources.empty() || allowed.fields.contains(field))
                            << css << ": a step changes " << field << ", which no row of its "
                            << "properties names";
                        if (reads) {
                            changed.insert(field);
                        }
                    }
                }
            }
            for (const AppendedBlock& block : step.blocks) {
                EXPECT_TRUE(step.sources.empty() || allowed.blocks.contains(block.id))
                    << css << ": a step appends block " << block.id << ", which no row names";
                if (reads) {
                    appended.insert(block.id);
                    tableMask |= payloadMask(block);
                }
            }
        }
    }
    for (const char* field : target.fields) {
        if (field != nullptr) {
            EXPECT_TRUE(changed.contains(field)) << css << " does not change " << field;
        }
    }
    for (const std::uint32_t id : target.blocks) {
        // An id of 0 marks an unused slot, as a null pointer does among the fields.
        if (id != 0) {
            EXPECT_TRUE(appended.contains(id)) << css << " appends no block " << id;
        }
    }
    for (const char* name : target.tableFields) {
        if (name == nullptr) {
            continue;
        }
        for (const format::TablePayloadField& field : format::tablePayloadFields) {
            if (field.name == name) {
                // A per-side field has four adjacent mask bits, of which maskBit is the lowest:
                // 0x10 * 0xF is 0xF0. One side set is enough to pass.
                const std::uint32_t bits = field.perSide ? field.maskBit * 0xF : field.maskBit;
                EXPECT_NE(tableMask & bits, 0U) << css << " sets no " << name;
            }
        }
    }
}

// Rows without an example are left out, because they would give an empty sheet that cannot change
// the fields they name.
std::vector<targets::PropertyTarget> withExamples() {
    std::vector<targets::PropertyTarget> rows;
    for (const targets::PropertyTarget& target : targets::propertyTargets) {
        if (!target.example.empty()) {
            rows.push_back(target);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, PropertyTargets, ::testing::ValuesIn(withExamples()),
                         [](const ::testing::TestParamInfo<targets::PropertyTarget>& row) {
                             // GoogleTest accepts no hyphen in a parameter's name, so
                             // "line-height" becomes "line_height". The names must also differ
                             // from each other, which holds as long as each property has one row.
                             std::string name(row.param.property);
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

// Every longhand the mapping reads, in a style that is table-like and in one that is not, has a
// row, or a keyword-block vocabulary that gives its block. Each longhand is given its initial
// value and its row's example, so that the validation keeps one declaration of it at least.
TEST(PropertyTargets, EveryPropertyTheMappingReadsHasARow) {
    std::string declarations;
    for (const css::PropertyInfo& info : css::propertyTable) {
        // Ids below firstShorthand are the longhands. One without an initial value can enter the
        // style through an example alone.
        if (info.id < css::firstShorthand && !info.initialValue.empty()) {
            declarations += std::string(info.name) + ": " + std::string(info.initialValue) + "; ";
        }
    }
    for (const targets::PropertyTarget& target : targets::propertyTargets) {
        declarations += std::string(target.example) + "; ";
    }
    // Turns the bars between the parts of an example into semicolons, so that all of them land in
    // the same style here.
    std::ranges::replace(declarations, '|', ';');
    // The display under test is written last, after any display among the joined declarations.
    for (const std::string_view display : {"block", "table-cell"}) {
        const std::string css = "s { " + declarations + "display: " + std::string(display) + " }";
        const ImportReport report =
            analyseImport(std::as_bytes(std::span(css.c_str(), css.size() + 1)));
        ASSERT_EQ(report.records.size(), 1U);
        std::set<std::string> read;
        for (const Step& step : report.records[0].steps) {
            for (const StepSource& source : step.sources) {
                read.insert(propertyOf(source));
            }
        }
        // Guards the loop below, which would pass with nothing checked if the steps named no
        // sources.
        EXPECT_GT(read.size(), 30U) << display;
        for (const std::string& property : read) {
            Allowed allowed;
            allow(allowed, property);
            // For a property without a row, allow can add a block through a vocabulary alone, so a
            // non-empty set proves that there is one. The row is asked for separately because a
            // row may name fields and no block.
            EXPECT_TRUE(targetOf(property) != nullptr || !allowed.blocks.empty())
                << property << " is read by the mapping (display: " << display
                << ") but has no row";
        }
    }
}

// A row names a longhand the filter knows, once.
TEST(PropertyTargets, RowsNameLonghandsOnce) {
    std::set<std::string_view> seen;
    for (const targets::PropertyTarget& target : targets::propertyTargets) {
        const css::PropertyId id = css::propertyIdOf(target.property);
        // Zero has to be ruled out by itself, since the id of an unknown name would pass the upper
        // bound that follows.
        EXPECT_NE(id, 0) << target.property;
        EXPECT_LT(id, css::firstShorthand) << target.property;
        EXPECT_TRUE(seen.insert(target.property).second) << target.property;
    }
}

// A finding names the support row of the longhand it concerns; a shorthand, an unknown
// property and a property the profile does not list name none.
TEST(PropertyTargets, FindingsNameTheirSupportRow) {
    const std::string css =
        "p { colour: red; border: wide; margin: 1in wide; font-family: a, b; "
        "display: block; vertical-align: top; letter-spacing: 2px; line-height: 1.5 }";
    const ImportReport report =
        analyseImport(std::as_bytes(std::span(css.c_str(), css.size() + 1)));
    std::vector<std::pair<std::string, std::string>> named;
    for (const Finding& finding : report.findings) {
        named.emplace_back(codeOf(finding.reason), finding.support);
    }
    // The order counts as well. The two values of margin go to top and bottom, then right and
    // left, so "wide" is rejected once for each of the last two. Both vertical-align and
    // letter-spacing are unmapped here, but only the first has a support row; display gives no
    // finding.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"unknown-property", ""},
        {"term-unused", ""},
        {"value-rejected", "margin-right"},
        {"value-rejected", "margin-left"},
        {"families-dropped", "font-family"},
        {"property-not-mapped", "vertical-align"},
        {"property-not-mapped", ""},
        {"value-rejected", "line-height"},
    };
    EXPECT_EQ(named, expected);
}

}  // namespace
}  // namespace telvo::diagnostics
