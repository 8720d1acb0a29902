// The codes adapt tells are the ones its JSON Schema allows and docs/telvo-css.md explains.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "adapt_sheet.h"

namespace telvo::adapt {
namespace {

// Reads in binary so that line endings come through unchanged. A file that cannot be opened gives
// an empty string instead of an error, which is why the test first asserts that neither text is
// empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

TEST(EntryCodes, AreInTheSchemaAndTheDocs) {
    const std::string schema =
        readFile(TELVO_SOURCE_DIR "/tools/telvo-css/schemas/telvo-css-adapt.schema.json");
    const std::string docs = readFile(TELVO_SOURCE_DIR "/docs/telvo-css.md");
    ASSERT_FALSE(schema.empty());
    ASSERT_FALSE(docs.empty());
    for (const EntryCode& code : entryCodes) {
        const std::string name(code.code);
        // The quotes here, and the table cell below, keep a code from matching inside a longer
        // one.
        EXPECT_NE(schema.find("\"" + name + "\""), std::string::npos) << name;
        EXPECT_NE(docs.find("| `" + name + "` |"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace telvo::adapt
