# What a user of a command-line tool expects: an unknown command named with the commands there
# are, a binary block alone on standard output, and progress only on a terminal (the tables'
# width is tested with the table, in import_view).
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(unknown 2 imprt ${EXAMPLES}/sample.css)
expect_match("${unknown_ERR}"
    "^telvo-css: unknown command \"imprt\"; the commands are import, dump, pack, export, roundtrip, lint, explain, report, adapt, info[,( ]"
    "an unknown command")

# -o - puts the result block alone on standard output.
expect_run(to_file 0 import ${EXAMPLES}/sample.css -o ${WORK}/sample.blk)
execute_process(COMMAND ${EMULATOR} ${TOOL} import ${EXAMPLES}/sample.css -o - --json
    OUTPUT_FILE ${WORK}/stdout.blk RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
expect_equal("${rc}" "0" "import -o -")
file(SHA256 ${WORK}/sample.blk file_hash)
file(SHA256 ${WORK}/stdout.blk stdout_hash)
expect_equal("${stdout_hash}" "${file_hash}" "the result block alone on standard output")
expect_run(pack_file 0 pack ${EXAMPLES}/styles.json -o ${WORK}/styles.blk)
execute_process(COMMAND ${EMULATOR} ${TOOL} pack ${EXAMPLES}/styles.json -o -
    OUTPUT_FILE ${WORK}/stdout-styles.blk RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
expect_equal("${rc}" "0" "pack -o -")
file(SHA256 ${WORK}/styles.blk file_hash)
file(SHA256 ${WORK}/stdout-styles.blk stdout_hash)
expect_equal("${stdout_hash}" "${file_hash}" "the host block on standard output")

# Many inputs without a terminal show no progress.
set(inputs)
foreach(i RANGE 1 12)
    list(APPEND inputs ${EXAMPLES}/sample.css)
endforeach()
expect_run(many 0 import ${inputs} -j 3)
expect_equal("${many_ERR}" "" "standard error of import without a terminal")
find_program(script_program script)
if(NOT EMULATOR AND script_program)
    list(JOIN inputs " " joined)
    execute_process(COMMAND ${script_program} -qec "${TOOL} import ${joined} -j 3 >/dev/null" /dev/null
        OUTPUT_VARIABLE terminal RESULT_VARIABLE rc)
    expect_equal("${rc}" "0" "import on a terminal")
    expect_match("${terminal}" "\rtelvo-css: 12 of 12 inputs" "progress on a terminal")
endif()
