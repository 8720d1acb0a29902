# info reports what GetFilterInfo fills in.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(table 0 info)
expect_match("${table_OUT}" "\nlowest exchange-format version +900\n" "info lowest version")
expect_match("${table_OUT}" "\nhighest exchange-format version +1700\n" "info highest version")
expect_run(json 0 info --json)
expect_json("${json_OUT}" "telvo-css/info" schema)
expect_json("${json_OUT}" 56 bytesFilled)
expect_json("${json_OUT}" 900 lowestVersion)
expect_json("${json_OUT}" 1700 highestVersion)
expect_json("${json_OUT}" 1 value12)
expect_json("${json_OUT}" 47 value22)
