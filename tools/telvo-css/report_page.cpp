#include "report_page.h"

#include <vector>

namespace telvo::tool {
namespace {

struct Slot {
    std::string_view marker;
    std::string text;
};

// The template with each marker replaced once, in one pass, so that no replacement is searched
// for markers.
std::string filled(std::string_view page, const std::vector<Slot>& slots) {
    std::string out;
    for (;;) {
        std::size_t next = std::string_view::npos;
        const Slot* found = nullptr;
        for (const Slot& slot : slots) {
            if (const std::size_t at = page.find(slot.marker); at < next) {
                next = at;
                found = &slot;
            }
        }
        if (found == nullptr) {
            return out.append(page);
        }
        out.append(page.substr(0, next)).append(found->text);
        page.remove_prefix(next + found->marker.size());
    }
}

// Text as HTML text or attribute value.
std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// JSON that may stand inside a script element: "<", ">" and "&" as \u escapes, so that no
// "</script>" or "<!--" ends or alters the element.
std::string scriptSafeJson(const Json& data) {
    const std::string json = data.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string out;
    out.reserve(json.size() + json.size() / 16);
    for (const char c : json) {
        switch (c) {
            case '<':
                out += "\\u003c";
                break;
            case '>':
                out += "\\u003e";
                break;
            case '&':
                out += "\\u0026";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string reportPage(const std::string& title, const Json& data) {
    return filled(reportTemplate(), {{"@TITLE@", "Report: " + htmlEscaped(title)},
                                     {"@STYLE@", std::string(reportStyle())},
                                     {"@SCRIPT@", std::string(reportScript())},
                                     {"@DATA@", scriptSafeJson(data)}});
}

}  // namespace telvo::tool
