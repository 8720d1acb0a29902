# lint: one finding a line with its reason code and the place in the text as the user wrote it,
# the same as JSON; --strict, a failed import and UTF-16 input.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

# Each finding of lint.css: code | line | column | a pattern its detail matches.
set(findings
    "unknown-property|1|6|colour"
    "value-rejected|2|18|wide"
    "at-rule-skipped|3|1|page"
    "words-joined|4|24|Times"
    "repeated-name|6|1|h1")
set(sheet ${DATA}/lint.css)

expect_run(text 0 lint ${sheet})
string(REGEX MATCHALL "\n" line_ends "${text_OUT}")
list(LENGTH line_ends line_count)
list(LENGTH findings expected_count)
expect_equal(${line_count} ${expected_count} "lint lines")
foreach(finding IN LISTS findings)
    string(REPLACE "|" ";" fields "${finding}")
    list(GET fields 0 code)
    list(GET fields 1 line)
    list(GET fields 2 column)
    list(GET fields 3 detail)
    expect_match("${text_OUT}" "(^|\n)[^\n]*lint\\.css:${line}:${column}: ${code}: [^\n]*${detail}"
        "lint line of ${code}")
endforeach()

# The same findings as JSON, in order of position.
expect_run(json 0 lint ${sheet} --json)
expect_json("${json_OUT}" "telvo-css/lint" schema)
expect_json("${json_OUT}" 1 version)
expect_json("${json_OUT}" "${sheet}" source)
expect_json("${json_OUT}" 0 code)
string(JSON count LENGTH "${json_OUT}" findings)
expect_equal(${count} ${expected_count} "findings in the JSON")
set(i 0)
foreach(finding IN LISTS findings)
    string(REPLACE "|" ";" fields "${finding}")
    list(GET fields 0 code)
    list(GET fields 1 line)
    list(GET fields 2 column)
    list(GET fields 3 detail)
    expect_json("${json_OUT}" ${code} findings ${i} code)
    expect_json("${json_OUT}" ${line} findings ${i} line)
    expect_json("${json_OUT}" ${column} findings ${i} column)
    string(JSON text GET "${json_OUT}" findings ${i} detail)
    expect_match("${text}" "${detail}" "JSON detail of ${code}")
    math(EXPR i "${i} + 1")
endforeach()

# --strict fails on findings only; standard input is named as such.
file(WRITE ${WORK}/clean.css "h1 { color: red }\n")
expect_run(strict 1 lint ${sheet} --strict)
expect_equal("${strict_OUT}" "${text_OUT}" "lint --strict output")
expect_run(clean 0 lint ${WORK}/clean.css --strict)
expect_equal("${clean_OUT}" "" "lint of a sheet without findings")
expect_run(stdin 0 lint - INPUT ${sheet})
expect_match("${stdin_OUT}" "^standard input:1:6: unknown-property: " "lint of standard input")

# A failed import is reported as import reports it, with the findings still printed.
file(WRITE ${WORK}/no-rules.css "@import 'x.css';")
expect_run(no_rules 1 lint ${WORK}/no-rules.css)
expect_match("${no_rules_ERR}" "no-rules\\.css: 9: the text holds no rule" "lint of no rules")
expect_match("${no_rules_OUT}" "^[^\n]*no-rules\\.css:1:1: at-rule-skipped: " "lint of no rules")
expect_run(no_rules_json 1 lint ${WORK}/no-rules.css --json)
expect_json("${no_rules_json_OUT}" 9 code)
expect_json("${no_rules_json_OUT}" "at-rule-skipped" findings 0 code)
expect_run(missing 1 lint ${WORK}/missing.css)
expect_match("${missing_ERR}" "missing\\.css: cannot open" "lint of a missing file")

# UTF-16 in either byte order: the positions of its 8-bit twin, columns counting characters and
# lines ending at CR LF.
expect_run(narrow 0 lint ${DATA}/lint-cp1252.css --json)
expect_json("${narrow_OUT}" "unknown-property" findings 0 code)
expect_json("${narrow_OUT}" 1 findings 0 line)
expect_json("${narrow_OUT}" 17 findings 0 column)
expect_json("${narrow_OUT}" "value-rejected" findings 1 code)
expect_json("${narrow_OUT}" 2 findings 1 line)
expect_json("${narrow_OUT}" 20 findings 1 column)
string(JSON narrow_findings GET "${narrow_OUT}" findings)
foreach(wide lint-utf16le lint-utf16be)
    expect_run(wide 0 lint ${DATA}/${wide}.css --json)
    string(JSON wide_findings GET "${wide_OUT}" findings)
    expect_equal("${wide_findings}" "${narrow_findings}" "${wide} findings")
endforeach()
