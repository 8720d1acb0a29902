# pack builds a host block from the example styles; export turns it into the expected CSS in
# memory mode and in file mode alike. roundtrip equals import --json, pack and export in turn.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(pack 0 pack ${EXAMPLES}/styles.json -o ${WORK}/styles.blk)
# CMake reads text with its CRLF line ends made LF; the bytes show them.
expect_run(printed 0 export ${WORK}/styles.blk)
file(READ ${DATA}/styles.expected.css expected)
expect_equal("${printed_OUT}" "${expected}" "export of the example styles")

expect_run(memory 0 export ${WORK}/styles.blk -o ${WORK}/memory.css)
expect_run(file_mode 0 export ${WORK}/styles.blk --file-mode -o ${WORK}/file.css)
file(READ ${WORK}/memory.css memory_start LIMIT 14 HEX)
expect_equal("${memory_start}" "426f64795f54657874207b0d0a09" "CRLF after \"Body_Text {\"")
file(READ ${WORK}/memory.css memory_css)
expect_equal("${memory_css}" "${expected}" "export -o")
file(SHA256 ${WORK}/memory.css memory_hash)
file(SHA256 ${WORK}/file.css file_hash)
expect_equal(${file_hash} ${memory_hash} "export --file-mode -o")

# A parent given as a name and as its position make the same block.
file(READ ${EXAMPLES}/styles.json styles)
string(REPLACE "\"parent\": \"Body Text\"" "\"parent\": 2" by_position "${styles}")
file(WRITE ${WORK}/by_position.json "${by_position}")
expect_run(pack_position 0 pack ${WORK}/by_position.json -o ${WORK}/by_position.blk)
file(SHA256 ${WORK}/styles.blk by_name_hash)
file(SHA256 ${WORK}/by_position.blk by_position_hash)
expect_equal(${by_position_hash} ${by_name_hash} "parent by position")

# import's JSON is pack's input: packing it and exporting gives what roundtrip prints.
expect_run(imported 0 import ${EXAMPLES}/sample.css --json)
file(WRITE ${WORK}/sample.json "${imported_OUT}")
expect_run(pack_sample 0 pack ${WORK}/sample.json -o ${WORK}/sample-doc.blk)
expect_run(export_sample 0 export ${WORK}/sample-doc.blk)
expect_run(roundtrip 0 roundtrip ${EXAMPLES}/sample.css)
expect_equal("${roundtrip_OUT}" "${export_sample_OUT}" "roundtrip against import, pack, export")
foreach(selector body h1 h2 p.note blockquote ul.square em td pre ol.steps img.figure)
    string(REPLACE "." "\\." pattern "${selector}")
    expect_match("${roundtrip_OUT}" "(^|\n)${pattern} {\n" "roundtrip rule ${selector}")
endforeach()
expect_match("${roundtrip_OUT}" "\n\tlist-style-type: upper-roman;\n" "roundtrip list")
expect_match("${roundtrip_OUT}" "\n\tline-height: 120%;\n" "roundtrip line height")

# Names the ANSI code page changes: pack and export warn, naming each as it is and as export
# writes it; names the code page holds and styles export leaves out are not named.
file(WRITE ${WORK}/changed.json "[{\"name\": \".日本\", \"character\": {\"weight\": 700}}, {\"name\": \"p.café\"}, {\"name\": \".Ωmega\", \"character\": {\"weight\": 700}}, {\"name\": \".Ωff\", \"kind\": \"none\"}]")
set(changed_warning "warning: export writes style names in the ANSI code page, which changes \"\\.日本\" \\(style 1\\) to \"\\.\\?\\?\" and \"\\.Ωmega\" \\(style 3\\) to \"\\.Omega\"; a \"\\?\" makes the selector invalid\n$")
expect_run(changed_pack 0 pack ${WORK}/changed.json -o ${WORK}/changed.blk)
# arguments, one a field
set(changed_cases
    "pack|${WORK}/changed.json|-o|${WORK}/changed.blk"
    "export|${WORK}/changed.blk"
    "export|${WORK}/changed.blk|--file-mode|-o|${WORK}/changed.css")
foreach(case IN LISTS changed_cases)
    string(REPLACE "|" ";" arguments "${case}")
    expect_run(changed 0 ${arguments})
    expect_match("${changed_ERR}" "^telvo-css: [^\n]*changed\\.(json|blk): ${changed_warning}" "${case}")
endforeach()
file(READ ${WORK}/changed.css changed_css HEX)
expect_match("${changed_css}" "^2e3f3f207b" "export writes .?? {")
foreach(quiet "pack|${EXAMPLES}/styles.json|-o|${WORK}/quiet.blk" "export|${WORK}/quiet.blk")
    string(REPLACE "|" ";" arguments "${quiet}")
    expect_run(quiet 0 ${arguments})
    expect_equal("${quiet_ERR}" "" "stderr of ${quiet}")
endforeach()
