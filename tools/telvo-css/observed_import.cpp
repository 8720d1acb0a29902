/*
 * Reads a style sheet, passes its warning on and has the diagnostics library import the bytes; it
 * also turns that report's texts and positions into printable form.
 */
#include "observed_import.h"

#include "commands.h"
#include "file_io.h"
#include "text_codec.h"

namespace telvo::tool {

diagnostics::ImportReport observedImport(const std::string& path, Encoding encoding,
                                         std::string& hint) {
    ImportText text;
    diagnostics::ImportReport observed = observedImport(path, encoding, text);
    // Only the hint is handed out; the text itself is dropped on return.
    hint = std::move(text.hint);
    return observed;
}

diagnostics::ImportReport observedImport(const std::string& path, Encoding encoding,
                                         ImportText& text) {
    text = readStyleSheet(path, encoding);
    if (!text.warning.empty()) {
        report(path, "warning: " + text.warning);
    }
    return diagnostics::analyseImport(text.bytes);
}

std::string reportText(const std::string& text) {
    // A lone byte 0xE9 is not valid UTF-8, so such text is read as Windows-1252.
    if (utf8ToUtf16(text)) {
        return text;
    }
    return utf16ToUtf8(windows1252ToUtf16(text));
}

std::string positionText(diagnostics::Position at) {
    return std::to_string(at.line) + ":" + std::to_string(at.column);
}

}  // namespace telvo::tool
