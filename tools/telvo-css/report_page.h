// The report as one HTML file: its style, script and data inline, so that it opens from a file
// or a mail without any request.
#pragma once

#include <string>
#include <string_view>

#include "json_schema.h"

namespace telvo::tool {

// The page with `data` (report_data.h) as the JSON its script reads; `title` names the sheet.
std::string reportPage(const std::string& title, const Json& data);

// The page's parts, made from the files of report/ at build time.
std::string_view reportTemplate();
std::string_view reportStyle();
std::string_view reportScript();

}  // namespace telvo::tool
