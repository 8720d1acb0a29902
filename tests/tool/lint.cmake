# lint: one finding a line with its reason code and the place in the text as the user wrote it,
# then a summary; the same as JSON; several files, --select and --ignore, --strict, a failed
# import and UTF-16 input.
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
math(EXPR expected_lines "${expected_count} + 1")
expect_equal(${line_count} ${expected_lines} "lint lines")
expect_match("${text_OUT}" "\n1 file, 5 findings: unknown-property 1, value-rejected 1, at-rule-skipped 1, words-joined 1, repeated-name 1\n$"
    "lint's summary")
foreach(finding IN LISTS findings)
    string(REPLACE "|" ";" fields "${finding}")
    list(GET fields 0 code)
    list(GET fields 1 line)
    list(GET fields 2 column)
    list(GET fields 3 detail)
    expect_match("${text_OUT}" "(^|\n)[^\n]*lint\\.css:${line}:${column}: ${code}: [^\n]*${detail}"
        "lint line of ${code}")
endforeach()

expect_match("${text_OUT}" "lint\\.css:2:18: value-rejected: [^\n]* \\[support: margin-left\\]\n"
    "lint line naming its support row")

# The same findings as JSON, in order of position.
expect_run(json 0 lint ${sheet} --json)
expect_json("${json_OUT}" "telvo-css/lint" schema)
expect_json("${json_OUT}" 3 version)
# A finding about a property of the support profile names its row.
expect_json("${json_OUT}" "margin-left" inputs 0 findings 1 support)
string(JSON no_row ERROR_VARIABLE no_row_error GET "${json_OUT}" inputs 0 findings 0 support)
if(NOT no_row_error)
    fail("a finding about an unknown property names the support row '${no_row}'")
endif()
expect_json("${json_OUT}" "${sheet}" inputs 0 source)
expect_json("${json_OUT}" 0 inputs 0 code)
expect_json("${json_OUT}" 5 summary findings)
expect_json("${json_OUT}" 1 summary byCode repeated-name)
string(JSON count LENGTH "${json_OUT}" inputs 0 findings)
expect_equal(${count} ${expected_count} "findings in the JSON")
set(i 0)
foreach(finding IN LISTS findings)
    string(REPLACE "|" ";" fields "${finding}")
    list(GET fields 0 code)
    list(GET fields 1 line)
    list(GET fields 2 column)
    list(GET fields 3 detail)
    expect_json("${json_OUT}" ${code} inputs 0 findings ${i} code)
    expect_json("${json_OUT}" ${line} inputs 0 findings ${i} line)
    expect_json("${json_OUT}" ${column} inputs 0 findings ${i} column)
    string(JSON text GET "${json_OUT}" inputs 0 findings ${i} detail)
    expect_match("${text}" "${detail}" "JSON detail of ${code}")
    math(EXPR i "${i} + 1")
endforeach()

# --strict fails on findings only; standard input is named as such.
file(WRITE ${WORK}/clean.css "h1 { color: red }\n")
expect_run(strict 1 lint ${sheet} --strict)
expect_equal("${strict_OUT}" "${text_OUT}" "lint --strict output")
expect_run(clean 0 lint ${WORK}/clean.css --strict)
expect_equal("${clean_OUT}" "1 file, no findings\n" "lint of a sheet without findings")
expect_run(stdin 0 lint - INPUT ${sheet})
expect_match("${stdin_OUT}" "^standard input:1:6: unknown-property: " "lint of standard input")

# A failed import is reported as import reports it, with the findings still printed.
file(WRITE ${WORK}/no-rules.css "@import 'x.css';")
expect_run(no_rules 1 lint ${WORK}/no-rules.css)
expect_match("${no_rules_ERR}" "no-rules\\.css: 9: the text holds no rule" "lint of no rules")
expect_match("${no_rules_OUT}" "^[^\n]*no-rules\\.css:1:1: at-rule-skipped: " "lint of no rules")
expect_run(no_rules_json 1 lint ${WORK}/no-rules.css --json)
expect_json("${no_rules_json_OUT}" 9 inputs 0 code)
expect_json("${no_rules_json_OUT}" "at-rule-skipped" inputs 0 findings 0 code)
expect_run(missing 1 lint ${WORK}/missing.css)
expect_match("${missing_ERR}" "missing\\.css: cannot open" "lint of a missing file")

# UTF-16 in either byte order: the positions of its 8-bit twin, columns counting characters and
# lines ending at CR LF.
expect_run(narrow 0 lint ${DATA}/lint-cp1252.css --json)
expect_json("${narrow_OUT}" "unknown-property" inputs 0 findings 0 code)
expect_json("${narrow_OUT}" 1 inputs 0 findings 0 line)
expect_json("${narrow_OUT}" 17 inputs 0 findings 0 column)
expect_json("${narrow_OUT}" "value-rejected" inputs 0 findings 1 code)
expect_json("${narrow_OUT}" 2 inputs 0 findings 1 line)
expect_json("${narrow_OUT}" 20 inputs 0 findings 1 column)
string(JSON narrow_findings GET "${narrow_OUT}" inputs 0 findings)
foreach(wide lint-utf16le lint-utf16be)
    expect_run(wide 0 lint ${DATA}/${wide}.css --json)
    string(JSON wide_findings GET "${wide_OUT}" inputs 0 findings)
    expect_equal("${wide_findings}" "${narrow_findings}" "${wide} findings")
endforeach()

# Several files, in the order given, each line naming its file; --select and --ignore keep the
# findings of the codes named, also in the summary; a missing file does not stop the others.
file(WRITE ${WORK}/second.css "p { colour: red; margin-left: wide }\nh2 { color: red }\nh2 { color: blue }\n")
expect_run(two 0 lint ${sheet} ${WORK}/second.css --select unknown-property,repeated-name)
expect_equal("${two_OUT}" "${sheet}:1:6: unknown-property: \"colour\" is not a property the host knows; the declaration is dropped
${sheet}:6:1: repeated-name: \"h1\" names a style an earlier selector made: no new record; the declarations of every rule that names it go into that one record
${WORK}/second.css:1:5: unknown-property: \"colour\" is not a property the host knows; the declaration is dropped
${WORK}/second.css:3:1: repeated-name: \"h2\" names a style an earlier selector made: no new record; the declarations of every rule that names it go into that one record
2 files, 4 findings: unknown-property 2, repeated-name 2
" "lint of two files with --select")
expect_run(ignored 1 lint ${sheet} ${WORK}/missing.css ${WORK}/second.css --ignore repeated-name,unknown-property,at-rule-skipped,words-joined --json --strict)
expect_match("${ignored_ERR}" "missing\\.css: cannot open" "a missing file among several")
expect_json("${ignored_OUT}" 3 summary files)
expect_json("${ignored_OUT}" 2 summary findings)
expect_json("${ignored_OUT}" 2 summary byCode value-rejected)
expect_json("${ignored_OUT}" "value-rejected" inputs 0 findings 0 code)
string(JSON error GET "${ignored_OUT}" inputs 1 error)
expect_match("${error}" "^cannot open" "the missing file's entry")
expect_json("${ignored_OUT}" "value-rejected" inputs 2 findings 0 code)
expect_run(unknown_code 2 lint ${sheet} --select unknown-property,colour)
expect_match("${unknown_code_ERR}" "--select: unknown code \"colour\" \\(known: unknown-property, " "an unknown code")

# A UTF-8 sheet's names that the ANSI code page changes: each is told with what the host
# receives, also one that then repeats an earlier name.
file(WRITE ${WORK}/names.css ".日本 { color: red } .中文 { font-weight: bold }\n.Ωmega { color: blue }\n")
expect_run(names 0 lint ${WORK}/names.css)
expect_equal("${names_OUT}" "${WORK}/names.css:1:1: name-changed: the name \".日本\" reaches the host as \".??\": the ANSI code page has no \"日\", \"本\", and export writes \"?\", which no selector holds
${WORK}/names.css:1:20: name-changed: the name \".中文\" reaches the host as \".??\": the ANSI code page has no \"中\", \"文\", and export writes \"?\", which no selector holds
${WORK}/names.css:1:20: repeated-name: \".??\" names a style an earlier selector made: no new record; the declarations of every rule that names it go into that one record
${WORK}/names.css:2:1: name-changed: the name \".Ωmega\" reaches the host as \".Omega\": the ANSI code page has no \"Ω\"
1 file, 4 findings: repeated-name 1, name-changed 3
" "lint of names the code page changes")
expect_run(names_json 0 lint ${WORK}/names.css --json --select name-changed)
expect_json("${names_json_OUT}" 3 summary byCode name-changed)
expect_json("${names_json_OUT}" "name-changed" inputs 0 findings 2 code)

# The characters a value cannot hold are shown as written: not "??", no doubled quotes.
file(WRITE ${WORK}/quoted.css "q { font-family: \"日本\"; margin-left: 1pt }\n")
expect_run(quoted 0 lint ${WORK}/quoted.css --select characters-dropped)
expect_match("${quoted_OUT}" "^[^\n]*quoted\\.css:1:19: characters-dropped: '\"日本\"' is read as '\"\"'\n"
    "characters-dropped of a quoted value")
