// The JSON form of style records, version 2 of the schema described in docs/telvo-css.md. The
// same schema is written by import and dump and read by pack, which also reads version 1.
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
inline constexpr int schemaVersion = 2;

// {"source", "blockSize", "records"}: one input of a records document.
Json recordsInput(const DecodedResult& result, const std::string& source);
// {"source", "error"}: an input that failed, in any of the tool's documents.
Json failedInput(const std::string& source, const std::string& error);
// {"schema", "version", "inputs"}: the one shape of the documents of one or many inputs.
Json toolDocument(std::string_view schema, int version, Json inputs);
Json recordToJson(const StyleRecord& record);

// Reads pack's input: a records document or a bare array of records. Raises ToolError naming
// the place in the text or the path of the value that is wrong.
std::vector<StyleRecord> recordsFromJson(std::string_view text);

// Two-space indented text and a final line end.
std::string jsonText(const Json& json);

}  // namespace telvo::tool
