# Names export cannot make a selector of: after an @media block the next record is "}body", and an
# id selector keeps its "#". Export names them when it fails; --skip-unexportable and roundtrip
# leave them out, list them and export the rest.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

set(left_out "\"}body\" \\(style 1\\), \"#main\" \\(style 2\\)")
expect_run(imported 0 import ${DATA}/media.css --json)
file(WRITE ${WORK}/media.json "${imported_OUT}")
expect_run(packed 0 pack ${WORK}/media.json -o ${WORK}/media.blk)

expect_run(refused 1 export ${WORK}/media.blk)
expect_match("${refused_ERR}" "11: a style name holds one of the characters # { } / @ \\\\: ${left_out}"
    "export names the styles it refuses")

expect_run(roundtrip 0 roundtrip ${DATA}/media.css)
expect_match("${roundtrip_OUT}" "^h1 {\n[^}]*\tfont-weight: bold;\n[^}]*}\n$" "roundtrip of the exportable rest")
expect_match("${roundtrip_ERR}" "media\\.css: left out, for a character # { } / @ \\\\ in the name: ${left_out}\n"
    "roundtrip lists what it left out")
expect_match("${roundtrip_ERR}"
    "media\\.css: 3 records imported, 1 rule exported; left out: 0 with no kind, 0 the host's default style \\[NORMAL\\], 2 with # { } / @ or \\\\ in the name\n$"
    "roundtrip's summary")

expect_run(skipped 0 export ${WORK}/media.blk --skip-unexportable)
expect_equal("${skipped_OUT}" "${roundtrip_OUT}" "export --skip-unexportable")
expect_match("${skipped_ERR}" "media\\.blk: left out, .*: ${left_out}" "export lists what it left out")
expect_run(skipped_file 0 export ${WORK}/media.blk --skip-unexportable --file-mode -o ${WORK}/out.css)
file(READ ${WORK}/out.css written)
expect_equal("${written}" "${roundtrip_OUT}" "export --skip-unexportable --file-mode")

expect_run(pack_skipped 0 pack ${WORK}/media.json -o ${WORK}/skipped.blk --skip-unexportable)
expect_match("${pack_skipped_ERR}" "media\\.json: left out, .*: ${left_out}" "pack lists what it left out")
expect_run(exported 0 export ${WORK}/skipped.blk)
expect_equal("${exported_OUT}" "${roundtrip_OUT}" "export of pack --skip-unexportable")

# The default style and styles of no kind are counted apart; a style based on a left-out one
# keeps its place.
file(WRITE ${WORK}/kinds.json "[{\"name\": \"[normal]\", \"kind\": \"paragraph\"},
 {\"name\": \"a{b\", \"kind\": \"character\"}, {\"name\": \"plain\", \"kind\": \"none\"},
 {\"name\": \"h2\", \"parent\": \"a{b\", \"character\": {\"weight\": 700}}]")
expect_run(kinds 0 pack ${WORK}/kinds.json -o ${WORK}/kinds.blk --skip-unexportable)
expect_run(kinds_export 0 export ${WORK}/kinds.blk)
expect_match("${kinds_export_OUT}" "^h2 {\n[^}]*\tfont-weight: bold;\n[^}]*}\n$" "the one style left")

# explain points from a name to the records that hold it.
expect_run(explain 1 explain ${DATA}/media.css body)
expect_match("${explain_ERR}" "no record is named \"body\"; the closest: \"}body\" \\(record 1, at 1:36\\)"
    "explain names the closest record")
expect_match("${explain_ERR}" "starts with \"}\" follows an at-rule with a block" "and why it has that name")
expect_run(explain_none 1 explain ${DATA}/media.css table)
expect_match("${explain_none_ERR}" "no record is named \"table\"\n$" "no close name")

# A style export finds nothing to write for makes no rule, and the summary counts it apart.
file(WRITE ${WORK}/nothing.css "span { display: inline }\nh1 { color: red }\n")
expect_run(nothing 0 roundtrip ${WORK}/nothing.css)
expect_match("${nothing_ERR}" "2 records imported, 1 rule exported; left out: 0 with no kind, 0 the host's default style \\[NORMAL\\], 0 with # { } / @ or \\\\ in the name, 1 with nothing to export\n$"
    "roundtrip's summary of a style with nothing to export")

# A name the code page holds no character of is exported in its best fit: a fullwidth solidus
# becomes "/", so export refuses the style and --skip-unexportable leaves it out.
file(WRITE ${WORK}/fitted.json "[{\"name\": \"a\\uFF0Fb\", \"kind\": \"paragraph\"},
 {\"name\": \"x\\u0141y\", \"kind\": \"paragraph\"}]")
expect_run(fitted 0 pack ${WORK}/fitted.json -o ${WORK}/fitted.blk)
expect_run(fitted_refused 1 export ${WORK}/fitted.blk)
expect_match("${fitted_refused_ERR}" "11: .*: \"a／b\" \\(style 1\\)" "a best fit to a forbidden character")
expect_run(fitted_skipped 0 export ${WORK}/fitted.blk --skip-unexportable)
expect_match("${fitted_skipped_OUT}" "^xLy {\n" "the other style in its best fit")
