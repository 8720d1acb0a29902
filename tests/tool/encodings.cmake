# --encoding: UTF-8 with or without a byte-order mark arrives with its names intact, UTF-16
# without one is recognised and named in the hint, and ansi takes the bytes as they are.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(utf8 0 import ${DATA}/utf8-names.css --json)
expect_json("${utf8_OUT}" "body" inputs 0 records 0 name)
expect_json("${utf8_OUT}" ".été" inputs 0 records 1 name)
string(JSON utf8_records GET "${utf8_OUT}" inputs 0 records)
# source | arguments after it
set(same
    "utf8-bom.css"
    "utf8-names.css|--encoding|utf-8"
    "utf8-bom.css|--encoding|UTF-8"
    "utf16le-unmarked.css|--encoding|utf-16le")
foreach(case IN LISTS same)
    string(REPLACE "|" ";" arguments "${case}")
    list(POP_FRONT arguments source)
    expect_run(same 0 import ${DATA}/${source} --json ${arguments})
    string(JSON records GET "${same_OUT}" inputs 0 records)
    expect_equal("${records}" "${utf8_records}" "import ${case}")
endforeach()
expect_run(table 0 import ${DATA}/utf8-bom.css)
expect_match("${table_OUT}" "\n\nbody\n  kind +paragraph\n  colour +#ff0000\n" "the first name without the mark")
expect_match("${table_OUT}" "\n\n\\.été\n  kind +paragraph\n  colour +#0000ff\n" "a UTF-8 name in the table")

# ansi: every byte is a character of the code page.
expect_run(ansi 0 import ${DATA}/utf8-names.css --json --encoding ansi)
expect_json("${ansi_OUT}" ".Ã©tÃ©" inputs 0 records 1 name)
expect_run(ansi_bom 0 import ${DATA}/utf8-bom.css --json --encoding ansi)
expect_json("${ansi_bom_OUT}" "ï»¿body" inputs 0 records 0 name)

# UTF-16 without a mark: the filter stops at its first 0 byte; the hint says what to do.
expect_run(unmarked 1 import ${DATA}/utf16le-unmarked.css)
expect_match("${unmarked_ERR}" "utf16le-unmarked\\.css: 9: the text holds no rule, or the filter ran out of memory \\(the text looks like UTF-16 without a byte-order mark; --encoding utf-16le reads it as such\\)"
    "the hint for UTF-16 without a mark")
expect_run(unmarked_lint 1 lint ${DATA}/utf16le-unmarked.css)
expect_match("${unmarked_lint_ERR}" "--encoding utf-16le reads it as such" "lint's hint")

# Positions count the characters of the file as written; lint and explain read the same.
foreach(arguments "" "--encoding;utf-16le")
    set(source utf8-bom.css)
    if(arguments)
        set(source utf16le-unmarked.css)
    endif()
    expect_run(lint 0 lint ${DATA}/${source} ${arguments})
    expect_match("${lint_OUT}" "^[^\n]*${source}:2:21: unknown-property: \"colour\"" "lint of ${source}")
    expect_run(explain 0 explain ${DATA}/${source} .été --json ${arguments})
    expect_json("${explain_OUT}" ".été" records 0 name)
    expect_json("${explain_OUT}" 2 records 0 line)
    expect_json("${explain_OUT}" 1 records 0 column)
endforeach()
expect_run(roundtrip 0 roundtrip ${DATA}/utf8-names.css)

# Bytes that are not of the encoding asked for; auto reads invalid UTF-8 as it is.
expect_run(latin1 0 import ${DATA}/latin1.css --json)
expect_json("${latin1_OUT}" ".café" inputs 0 records 0 name)
# status | stderr pattern | arguments
set(failures
    "1|latin1\\.css: the text is not valid UTF-8 at byte 4 \\(--encoding ansi reads its bytes as they are\\)|import|${DATA}/latin1.css|--encoding|utf-8"
    "1|utf16le\\.css: the text starts with the byte-order mark of UTF-16LE|lint|${DATA}/utf16le.css|--encoding|utf-16be"
    "2|--encoding: unknown encoding \"latin-9\" \\(known: auto, ansi, utf-8, utf-16le, utf-16be\\)|explain|${DATA}/latin1.css|--encoding|latin-9")
foreach(case IN LISTS failures)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields status pattern)
    expect_run(failed ${status} ${fields})
    expect_match("${failed_ERR}" "${pattern}" "telvo-css ${fields}")
endforeach()

# What export and roundtrip write: the filter's bytes in the ANSI code page, or UTF-8, as chosen
# or as the target or the sheet suggests; the first name shows which.
file(WRITE ${WORK}/cafe.json "[{\"name\": \".café\", \"character\": {\"weight\": 700}}]")
expect_run(cafe 0 pack ${WORK}/cafe.json -o ${WORK}/cafe.blk)
set(ansi_name "2e636166e9207b")
set(utf8_name "2e636166c3a9207b")
file(WRITE ${WORK}/utf8-target.css "/* déjà */\n")
file(WRITE ${WORK}/ascii-target.css "/* none */\n")
# name written | target, - for standard output | arguments
set(written
    "ansi|-|export|${WORK}/cafe.blk"
    "utf8|-|export|${WORK}/cafe.blk|--encoding|utf-8"
    "utf8|-|export|${WORK}/cafe.blk|--output-encoding|UTF-8"
    "ansi|new.css|export|${WORK}/cafe.blk|-o|${WORK}/new.css"
    "utf8|utf8-target.css|export|${WORK}/cafe.blk|-o|${WORK}/utf8-target.css"
    "ansi|ascii-target.css|export|${WORK}/cafe.blk|-o|${WORK}/ascii-target.css"
    "ansi|utf8-again.css|export|${WORK}/cafe.blk|-o|${WORK}/utf8-again.css|--encoding|ansi"
    "ansi|utf8-file-mode.css|export|${WORK}/cafe.blk|--file-mode|-o|${WORK}/utf8-file-mode.css"
    "utf8|-|roundtrip|${DATA}/latin1.css|--output-encoding|utf-8"
    "ansi|-|roundtrip|${DATA}/latin1.css"
    "utf8|-|roundtrip|${WORK}/cafe-utf8.css"
    "ansi|-|roundtrip|${WORK}/cafe-utf8.css|--output-encoding|ansi")
file(WRITE ${WORK}/cafe-utf8.css ".café { font-weight: bold }\n")
file(COPY_FILE ${WORK}/utf8-target.css ${WORK}/utf8-again.css)
file(COPY_FILE ${WORK}/utf8-target.css ${WORK}/utf8-file-mode.css)
foreach(case IN LISTS written)
    string(REPLACE "|" ";" arguments "${case}")
    list(POP_FRONT arguments encoding target)
    expect_run(written 0 ${arguments})
    if(target STREQUAL "-")
        file(WRITE ${WORK}/stdout.css "${written_OUT}")
        set(target stdout.css)
    endif()
    file(READ ${WORK}/${target} start LIMIT 8 HEX)
    string(LENGTH "${${encoding}_name}" length)
    string(SUBSTRING "${start}" 0 ${length} start)
    expect_equal("${start}" "${${encoding}_name}" "the first name of ${case}")
endforeach()

# File mode writes the filter's own bytes; an unknown encoding is named.
set(refused
    "--file-mode writes the filter's own bytes, in the ANSI code page. --encoding utf-8 needs memory mode|export|${WORK}/cafe.blk|--file-mode|-o|${WORK}/x.css|--encoding|utf-8"
    "--output-encoding: unknown encoding \"utf-16le\" \\(known: auto, ansi, utf-8\\)|roundtrip|${DATA}/latin1.css|--output-encoding|utf-16le")
foreach(case IN LISTS refused)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields pattern)
    expect_run(refused 2 ${fields})
    expect_match("${refused_ERR}" "${pattern}" "telvo-css ${fields}")
endforeach()

# To a terminal, export writes in the terminal's character set (the locale's, here).
find_program(SCRIPT script)
if(SCRIPT AND NOT EMULATOR)
    # locale | name written
    foreach(case "C.UTF-8|utf8" "C|ansi")
        string(REPLACE "|" ";" fields "${case}")
        list(GET fields 0 locale)
        list(GET fields 1 encoding)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale}
            ${SCRIPT} -qec "${TOOL} export ${WORK}/cafe.blk" /dev/null
            OUTPUT_FILE ${WORK}/terminal.css RESULT_VARIABLE rc)
        expect_equal("${rc}" 0 "export to a terminal in ${locale}")
        file(READ ${WORK}/terminal.css terminal HEX)
        expect_match("${terminal}" "^${${encoding}_name}" "export to a terminal in ${locale}")
    endforeach()
endif()
