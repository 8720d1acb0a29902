// The JSON form of style records, version 1 of the schema described in docs/telvo-css.md. The
// same schema is written by import and dump and read by pack.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "record_view.h"
#include "style_model.h"

namespace telvo::tool {

using Json = nlohmann::ordered_json;

inline constexpr std::string_view schemaName = "telvo-css/records";
inline constexpr int schemaVersion = 1;

// {"schema", "version", "source", "blockSize", "records"}.
Json recordsDocument(const DecodedResult& result, const std::string& source);
Json recordToJson(const StyleRecord& record);

// Reads pack's input: a records document or a bare array of records. Raises ToolError naming
// the place in the text or the path of the value that is wrong.
std::vector<StyleRecord> recordsFromJson(std::string_view text);

// Two-space indented text and a final line end.
std::string jsonText(const Json& json);

}  // namespace telvo::tool
