# Under a limit on the address space (ulimit -v), every command that runs out of memory says so
# and exits with 1, whichever part ran out (the filter, the diagnostics, the JSON, the tables, a
# thread); an existing target keeps its bytes and nothing is left beside it. The limit lets the
# tool start and run small work (info), and the inputs need several times as much.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

set(limit_kib 49152)

# A build that reserves more address space than the limit as it starts (a sanitizer's shadow
# memory) cannot run under it.
execute_process(COMMAND sh -c "ulimit -v ${limit_kib} && exec \"$0\" info" ${TOOL}
    OUTPUT_QUIET ERROR_VARIABLE probe_err RESULT_VARIABLE probe_rc)
if(NOT probe_rc EQUAL 0)
    message(NOTICE "telvo-css test skipped: the tool does not start under ulimit -v ${limit_kib} "
        "(${probe_rc}: ${probe_err})")
    return()
endif()

# 32768 rules of distinct names (8 MB), each a record with extension blocks: doubling the sheet
# gives every copy a name of its own.
write_doubled_sheet(${WORK}/big.css
    ".s { font: bold 14pt Arial; color: #202020; margin: 12pt 0 6pt; border: 1px solid gray; padding: 2pt 4pt; background-color: #ffffcc; display: table-cell; width: 10em; text-indent: -18pt; list-style: square inside; page-break-after: avoid }\n"
    15)
expect_run(block 0 import ${WORK}/big.css -o ${WORK}/big.blk)
execute_process(COMMAND ${TOOL} import --json big.css OUTPUT_FILE big.json
    RESULT_VARIABLE records_rc WORKING_DIRECTORY ${WORK})
expect_equal("${records_rc}" "0" "import --json of the sheet")
expect_run(host 0 pack ${WORK}/big.json -o ${WORK}/host.blk)

# The arguments, one a field; OUT names the target, which holds bytes of its own beforehand.
set(commands
    "import|big.css"
    "import|--json|big.css"
    "import|-j|4|big.css|big.css|big.css"
    "import|big.css|-o|OUT"
    "dump|big.blk"
    "dump|--json|big.blk"
    "pack|big.json|-o|OUT"
    "export|host.blk"
    "export|host.blk|-o|OUT"
    "export|host.blk|--file-mode|-o|OUT"
    "roundtrip|big.css"
    "lint|big.css"
    "lint|--json|big.css"
    "explain|big.css"
    "explain|--json|big.css"
    "report|big.css|-o|OUT")
foreach(command IN LISTS commands)
    string(REPLACE "|" ";" arguments "${command}")
    list(TRANSFORM arguments REPLACE "^OUT$" "out.kept")
    file(WRITE ${WORK}/out.kept "precious")
    execute_process(COMMAND sh -c "ulimit -v ${limit_kib} && exec \"$0\" \"$@\"" ${TOOL}
            ${arguments}
        OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
    expect_equal("${rc}" "1" "exit status of ${arguments} under ulimit -v ${limit_kib} (stderr: ${err})")
    # The filter's own codes say it for what ran out inside it.
    expect_match("${err}" "^(telvo-css: [^\n]*(out of memory|3: out of global memory[^\n]*)\n)+$"
        "stderr of ${arguments}")
    file(READ ${WORK}/out.kept kept)
    expect_equal("${kept}" "precious" "the target of ${arguments}")
    file(GLOB leftovers ${WORK}/.*)
    expect_equal("${leftovers}" "" "files left beside the target of ${arguments}")
endforeach()
