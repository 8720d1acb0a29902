/*
 * Calls the import entry with bad or empty arguments and checks the error code and that a failed
 * call does not write to the caller's result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host_block_builder.h"
#include "host_module.h"

namespace telvo::test {
namespace {

// A value other than null, so that a failing import that clears the result would be noticed too.
void* const untouchedHandle = reinterpret_cast<void*>(std::intptr_t{0x5A5A});

TelvoFilterError importText(const void* text, void** result) {
    return hostApi().import(nullptr, nullptr, text, result, nullptr, nullptr);
}

TEST(Import, TheResultPointerIsCheckedFirst) {
    EXPECT_EQ(importText("p { color: red }", nullptr), TELVO_ERR_GENERAL);
    // Null text alone gives TELVO_ERR_BAD_INPUT, so the general error here shows that the result
    // pointer was judged before the text.
    EXPECT_EQ(importText(nullptr, static_cast<void**>(unreadableAddress())), TELVO_ERR_GENERAL);
}

TEST(Import, MissingOrEmptyTextIsBadInput) {
    const char16_t bomOnlyUnit[] = {0};
    for (const void* text :
         {static_cast<const void*>(nullptr), static_cast<const void*>(""),
          static_cast<const void*>(bomOnlyUnit), static_cast<const void*>(unreadableAddress())}) {
        void* result = untouchedHandle;
        EXPECT_EQ(importText(text, &result), TELVO_ERR_BAD_INPUT);
        EXPECT_EQ(result, untouchedHandle);
    }
}

// A comment or a lone byte order mark counts as text, hence the general error and not bad input.
TEST(Import, TextWithoutAnyRuleFailsAndLeavesTheResultAlone) {
    const char16_t bomOnly[] = {0xFEFF, 0};
    const char16_t swappedBomOnly[] = {0xFFFE, 0};
    for (const void* text :
         {static_cast<const void*>("/* nothing */"), static_cast<const void*>(bomOnly),
          static_cast<const void*>(swappedBomOnly)}) {
        void* result = untouchedHandle;
        EXPECT_EQ(importText(text, &result), TELVO_ERR_GENERAL);
        EXPECT_EQ(result, untouchedHandle);
    }
}

}  // namespace
}  // namespace telvo::test
