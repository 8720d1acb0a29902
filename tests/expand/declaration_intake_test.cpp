/*
 * Checks how a name and a value become stored declarations: the name is matched without regard to
 * case, trailing space is cut, the value is validated, one pair of quotes is removed, and the
 * result is appended to the list. Most tests send pairs through the fixture's take and compare the
 * whole list as text, class included. The others call the longhand functions directly, or add an
 * observer to see rejections, which leave no trace in the list.
 */
#include "expand/declaration_intake.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "css/declaration_intake.h"
#include "css/parse_observer.h"
#include "css/properties.h"
#include "quiet_parse_observer.h"

namespace telvo::expand {
namespace {

// A stored declaration as "name: value (class)".
std::string describe(const css::Declaration& declaration) {
    // The casts tell the object's dynamic type, so a subclass other than these two would show as
    // "Declaration".
    const char* kind = dynamic_cast<const css::ColorDecl*>(&declaration)     ? "ColorDecl"
                       : dynamic_cast<const css::DisplayDecl*>(&declaration) ? "DisplayDecl"
                                                                             : "Declaration";
    return std::string(css::propertyName(declaration.propertyId())) + ": " +
           std::string(declaration.value()) + " (" + kind + ")";
}

class DeclarationIntake : public ::testing::Test {
  protected:
    std::vector<std::string> stored() const {
        std::vector<std::string> result;
        for (const auto& declaration : list_) {
            result.push_back(describe(*declaration));
        }
        return result;
    }

    // Returns the whole list, not just what these pairs added, so a second call in one test would
    // show the earlier declarations too.
    std::vector<std::string> take(
        std::vector<std::pair<std::string_view, std::string_view>> pairs) {
        for (const auto& [name, value] : pairs) {
            intake_(list_, name, value, nullptr);
        }
        return stored();
    }

    // Held as the parser's callback type, so the file stops compiling if addDeclaration no longer
    // fits it. Default arguments do not apply through it, which is why take passes a null
    // observer.
    css::DeclarationIntake intake_ = &addDeclaration;
    css::DeclarationList list_;
};

TEST_F(DeclarationIntake, NameIgnoresCaseValueKeepsIt) {
    EXPECT_EQ(take({{"COLOR", "Red"}}), std::vector<std::string>{"color: Red (ColorDecl)"});
}

TEST_F(DeclarationIntake, TrailingSpaceIsRemovedBeforeValidationAndStorage) {
    EXPECT_EQ(take({{"color", "red   "}, {"width", "10px \t"}}),
              (std::vector<std::string>{"color: red (ColorDecl)", "width: 10px (Declaration)"}));
}

// A failed pair neither removes nor replaces what is there: "blue" outlives two bad colours. The
// outline shorthand stores nothing, while its longhand outline-width is accepted.
TEST_F(DeclarationIntake, UnknownNamesAndRejectedValuesLeaveTheRestAlone) {
    EXPECT_EQ(
        take({
            {"color", "blue"},
            {"colour", "red"},
            {"color", "'red'"},
            {"color", "red !important"},
            {"width", "auto"},
            {"outline", "thin solid red"},
            {"outline-width", "thin"},
        }),
        (std::vector<std::string>{"color: blue (ColorDecl)", "outline-width: thin (Declaration)"}));
}

// A later width does not replace the earlier one; both stay, in the order of the calls.
TEST_F(DeclarationIntake, RepeatedPropertiesAreAllKeptInOrder) {
    EXPECT_EQ(take({{"width", "10px"}, {"color", "red"}, {"width", "20px"}}),
              (std::vector<std::string>{"width: 10px (Declaration)", "color: red (ColorDecl)",
                                        "width: 20px (Declaration)"}));
}

TEST_F(DeclarationIntake, ClassFollowsTheProperty) {
    EXPECT_EQ(
        take({{"background-color", "#FFF"}, {"display", "Block"}, {"float", "left"}}),
        (std::vector<std::string>{"background-color: #FFF (ColorDecl)",
                                  "display: Block (DisplayDecl)", "float: left (Declaration)"}));
}

// The validator judges the quotes; the stored text loses one enclosing pair.
TEST_F(DeclarationIntake, QuotesAreJudgedThenRemovedFromTheStoredText) {
    // Only the outermost quotes go, so '<<' '>>' is stored as <<' '>>. Space after the closing
    // quote is cut first, or the pair around x would not be found. The quoted 12pt fails because
    // it is judged with its quotes on.
    EXPECT_EQ(
        take({{"quotes", "'<<' '>>'"}, {"quotes", "\"x\"  "}, {"font-size", "'12pt'"}}),
        (std::vector<std::string>{"quotes: <<' '>> (Declaration)", "quotes: x (Declaration)"}));
}

// An empty value, an unknown name and a shorthand each store nothing. Margin is not expanded here,
// as it is by addDeclaration.
TEST_F(DeclarationIntake, LonghandsTakeTheirOwnNames) {
    addLonghand(list_, "border-top-width", "2px");
    addLonghand(list_, "Line-Height", "Normal  ");
    addLonghand(list_, "line-height", "");
    addLonghand(list_, "no-such-property", "2px");
    addLonghand(list_, "margin", "1px");
    EXPECT_EQ(stored(), (std::vector<std::string>{"border-top-width: 2px (Declaration)",
                                                  "line-height: Normal (Declaration)"}));
}

TEST_F(DeclarationIntake, CallersTextsAreNotChanged) {
    const std::string name = "COLOR";
    const std::string value = "Red  ";
    addDeclaration(list_, name, value);
    EXPECT_EQ(name, "COLOR");
    EXPECT_EQ(value, "Red  ");
    EXPECT_EQ(stored(), std::vector<std::string>{"color: Red (ColorDecl)"});
}

// Records the intake's outcomes, each as "stored name" or "rejected name: value".
class OutcomeLog final : public test::QuietParseObserver {
  public:
    std::vector<std::string> outcomes;

    // Left empty so that the log holds outcomes alone, not the declarations as read.
    void declaration(css::PieceRange, css::PieceRange, std::string_view, std::string_view,
                     bool) override {}
    void valueRejected(css::PropertyId id, std::string_view value) override {
        outcomes.push_back("rejected " + std::string(css::propertyName(id)) + ": " +
                           std::string(value));
    }
    void stored(const css::Declaration& declaration) override {
        outcomes.push_back("stored " + std::string(css::propertyName(declaration.propertyId())));
    }
};

// The outcomes follow the order of sides. "1PX " is stored for both and "auto " is rejected for
// both, reported without its trailing space. An empty set of sides neither stores nor reports.
TEST_F(DeclarationIntake, LonghandsOfOneValueAreEachStoredOrEachRejected) {
    namespace prop = css::prop;
    const css::PropertyId sides[] = {prop::marginTop, prop::marginBottom};
    OutcomeLog log;
    addLonghands(list_, sides, "1PX ", &log);
    addLonghands(list_, sides, "auto ", &log);
    addLonghands(list_, {}, "1px", &log);
    EXPECT_EQ(stored(), (std::vector<std::string>{"margin-top: 1PX (Declaration)",
                                                  "margin-bottom: 1PX (Declaration)"}));
    EXPECT_EQ(log.outcomes, (std::vector<std::string>{"stored margin-top", "stored margin-bottom",
                                                      "rejected margin-top: auto",
                                                      "rejected margin-bottom: auto"}));
}

}  // namespace
}  // namespace telvo::expand
