# adapt: the sheet of every rewrite gives its expected sheet; what adapt writes it writes again
# unchanged; a sheet the filter reads whole imports as the same records; the map, the options,
# the summary on standard error, and lint and report with --adapt.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(rewrites 0 adapt ${DATA}/adapt-rewrites.css)
file(READ ${DATA}/adapt-rewrites.expected.css expected)
expect_equal("${rewrites_OUT}" "${expected}" "adapt of adapt-rewrites.css")
expect_match("${rewrites_ERR}" "adapt-rewrites\\.css: 14 styles written, [0-9]+ changes, 21 findings\n"
    "adapt's summary")
expect_match("${rewrites_ERR}" "\n  important-decided 2\n" "adapt's summary by code")
# No name the filter reads starts with "}", nor does anything it reads hold "@" or "!".
expect_run(rewritten_lint 0 lint ${DATA}/adapt-rewrites.expected.css)
foreach(code at-rule-skipped important-left selector-without-block value-rejected)
    if(rewritten_lint_OUT MATCHES ": ${code}: ")
        fail("lint of the adapted sheet finds ${code}:\n${rewritten_lint_OUT}")
    endif()
endforeach()

# A fixed point: the adapted sheet adapts to itself, with no change and no finding.
foreach(sheet ${DATA}/adapt-rewrites.css ${EXAMPLES}/sample.css ${DATA}/../../abi/golden/feature.css)
    get_filename_component(name ${sheet} NAME_WE)
    expect_run(once 0 adapt ${sheet} -o ${WORK}/${name}.once.css)
    expect_run(twice 0 adapt ${WORK}/${name}.once.css -o ${WORK}/${name}.twice.css --json)
    file(READ ${WORK}/${name}.once.css once)
    file(READ ${WORK}/${name}.twice.css twice)
    expect_equal("${twice}" "${once}" "adapt of the adapted ${name}.css")
    foreach(list changes findings)
        string(JSON count LENGTH "${twice_OUT}" inputs 0 ${list})
        expect_equal("${count}" 0 "${list} of adapting the adapted ${name}.css")
    endforeach()
endforeach()

# A sheet the filter reads whole gives byte for byte the same result block adapted.
expect_run(clean_adapt 0 adapt ${DATA}/adapt-clean.css -o ${WORK}/clean.adapted.css)
expect_run(clean_block 0 import ${DATA}/adapt-clean.css -o ${WORK}/clean.blk)
expect_run(adapted_block 0 import ${WORK}/clean.adapted.css -o ${WORK}/clean.adapted.blk)
file(SHA256 ${WORK}/clean.blk clean_hash)
file(SHA256 ${WORK}/clean.adapted.blk adapted_hash)
expect_equal("${adapted_hash}" "${clean_hash}" "the result block of adapted adapt-clean.css")

# The map names the styles and gives their kinds; a selector it names is kept.
expect_run(mapped 0 adapt ${DATA}/adapt-rewrites.css --map ${DATA}/adapt-map.json)
expect_match("${mapped_OUT}" "\nHeading 1 {\n[^}]*  display: block;\n}\n" "the mapped h1")
expect_match("${mapped_OUT}" "\nLink Hover {\n  color: red;\n  display: inline;\n}\n" "a mapped a:hover")
expect_match("${mapped_OUT}" "\nEmphasis {\n  font-style: italic;\n  display: inline;\n}\n" "the mapped em")
file(WRITE ${WORK}/bad-map.json "{\"schema\": \"telvo-css/adapt-map\", \"version\": 1, \"styles\": {\"h1\": {\"name\": \"a{b\"}}}")
expect_run(bad_map 1 adapt ${DATA}/adapt-rewrites.css --map ${WORK}/bad-map.json)
expect_match("${bad_map_ERR}" "bad-map\\.json: styles\\[\"h1\"\\]: the name \"a\\{b\" holds" "a map's wrong name")

# The options: the medium, the root size; a wrong one is an error, the output left alone.
expect_run(screen 0 adapt ${DATA}/adapt-rewrites.css --media screen)
expect_match("${screen_OUT}" "\n\\.d-screen {\n  color: red;\n}\n" "--media screen keeps screen rules")
expect_run(root 0 adapt ${DATA}/adapt-rewrites.css --root-font-size 10px)
expect_match("${root_OUT}" "\nh6 {\n  font-size: 6\\.5625pt;\n}\n" "--root-font-size 10px")
file(WRITE ${WORK}/kept.css "kept")
expect_run(wrong_root 1 adapt ${DATA}/adapt-rewrites.css --root-font-size 1em -o ${WORK}/kept.css)
expect_match("${wrong_root_ERR}" "--root-font-size: \"1em\" is no length in px or pt" "a wrong root size")
file(READ ${WORK}/kept.css kept)
expect_equal("${kept}" "kept" "the output of a failed adapt")
expect_run(wrong_medium 2 adapt ${DATA}/adapt-rewrites.css --media tv)

# lint and report set the adapted sheet's outcome beside the original's.
expect_run(lint 0 lint --adapt ${DATA}/adapt-rewrites.css)
expect_match("${lint_OUT}" "adapt-rewrites\\.css: as written: declarations kept [0-9]+ of [0-9]+, records [0-9]+ \\([^)]*\\), findings [0-9]+\n"
    "lint --adapt, as written")
expect_match("${lint_OUT}" "adapt-rewrites\\.css: adapted: declarations kept [0-9]+ of [0-9]+, records 14 \\(none 1, paragraph 12, character 1\\), findings [0-9]+\n"
    "lint --adapt, adapted")
expect_run(report 0 report --adapt ${DATA}/adapt-rewrites.css -o ${WORK}/report.html)
file(READ ${WORK}/report.html page)
expect_match("${page}" "\"adapted\":{\"asWritten\":" "the report's adapted outcome")
# --adapt reads the sheet twice: standard input cannot give it.
expect_run(stdin_lint 2 lint --adapt -)
expect_match("${stdin_lint_ERR}" "--adapt reads the sheet twice" "lint --adapt of standard input")
