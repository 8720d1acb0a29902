/*
 * Turns the error codes of the conversion calls into messages that start with the number. Import
 * and export each word the codes whose meaning depends on the direction and hand the rest to one
 * shared table, which also catches unknown codes. The report for exhausted memory stands apart,
 * since it must not build a string.
 */
#include "errors.h"

#include <cstdio>

#include "telvo/telvo17_css.h"

namespace telvo::tool {
namespace {

std::string withCode(std::uint16_t code, const std::string& meaning) {
    return std::to_string(code) + ": " + meaning;
}

std::string sharedMeaning(std::uint16_t code) {
    switch (code) {
        case TELVO_ERR_OUT_OF_GLOBAL_MEMORY:
            return "out of global memory for the output block";
        case TELVO_ERR_OUTPUT_UNUSABLE:
            return "the output cannot take the text (the file cannot be cut or written)";
        case TELVO_ERR_BAD_STYLE_NAME:
            return "a style name holds one of the characters # { } / @ \\";
        // An unknown code still reaches the user as a number, because the callers put it in front
        // through withCode.
        default:
            return "unknown error code";
    }
}

}  // namespace

void reportOutOfMemory() noexcept {
    // Three separate writes of fixed texts: joining them into one std::string could allocate, and
    // so raise inside a noexcept function.
    std::fputs("telvo-css: ", stderr);
    std::fputs(outOfMemoryText, stderr);
    std::fputs("\n", stderr);
}

std::string importErrorText(std::uint16_t code, Importer importer) {
    switch (code) {
        case TELVO_ERR_BAD_INPUT:
            return withCode(code,
                            "the text is empty, or its UTF-16 cannot be converted to the ANSI "
                            "code page");
        case TELVO_ERR_GENERAL:
            // The filter uses one code for two causes, so its message has to name both; for the
            // diagnostics library the code leaves only the missing rule.
            return withCode(code, importer == Importer::filter
                                      ? "the text holds no rule, or the filter ran out of memory"
                                      : "the text holds no rule");
        default:
            return withCode(code, sharedMeaning(code));
    }
}

std::string importFailureText(std::uint16_t code, const std::string& hint, Importer importer) {
    std::string text = importErrorText(code, importer);
    // An empty hint adds nothing, so no empty parentheses appear.
    if (!hint.empty()) {
        text += " (";
        text += hint;
        text += ')';
    }
    return text;
}

std::string exportErrorText(std::uint16_t code, std::optional<unsigned> version, unsigned highest) {
    switch (code) {
        case TELVO_ERR_BAD_INPUT:
            return withCode(code,
                            "the host block is malformed (its header, section chain or style "
                            "table is bad or reaches past the block)");
        case TELVO_ERR_VERSION_TOO_NEW:
            // With version 9 and highest 7 the text ends in "exchange-format version 9 is newer
            // than 7". Without a version, only the limit can be named.
            if (version) {
                return withCode(code, "exchange-format version " + std::to_string(*version) +
                                          " is newer than " + std::to_string(highest));
            }
            return withCode(code,
                            "the exchange-format version is newer than " + std::to_string(highest));
        case TELVO_ERR_GENERAL:
            return withCode(code, "general failure, or the filter ran out of memory");
        default:
            return withCode(code, sharedMeaning(code));
    }
}

}  // namespace telvo::tool
