# Every failure ends with a message naming the file and, for a conversion, the filter's code and
# its meaning; files and conversion calls exit with 1, usage errors with 2 and the usage.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

file(WRITE ${WORK}/no-rules.css "/* a comment and @import 'x.css'; but no rule */")
file(WRITE ${WORK}/empty.css "")
file(WRITE ${WORK}/garbage.blk "not a block at all")
file(WRITE ${WORK}/syntax.json "{\"records\": [{\"name\": \"h1\",]}")
file(WRITE ${WORK}/type.json "[{\"name\": \"h1\", \"character\": {\"size\": \"big\"}}]")
file(WRITE ${WORK}/key.json "[{\"name\": \"h1\", \"character\": {\"colour\": \"#ff0000\"}}]")
file(WRITE ${WORK}/keyword.json
    "[{\"name\": \"h1\", \"extensions\": [{\"block\": \"display\", \"keyword\": \"grid\"}]}]")
file(WRITE ${WORK}/range.json "[{\"name\": \"h1\", \"character\": {\"size\": 5000}}]")
file(WRITE ${WORK}/colour.json "[{\"name\": \"h1\", \"character\": {\"color\": \"red\"}}]")
file(WRITE ${WORK}/face.json "[{\"name\": \"h1\", \"character\": {\"font\": \"\\u4e2d\"}}]")
file(WRITE ${WORK}/parent.json "[{\"name\": \"h1\", \"parent\": \"Missing\"}]")
file(WRITE ${WORK}/newer.json "{\"schema\": \"telvo-css/records\", \"version\": 3, \"inputs\": []}")
file(WRITE ${WORK}/slash.json "[{\"name\": \"a/b\", \"kind\": \"paragraph\"}]")
expect_run(pack_slash 0 pack ${WORK}/slash.json -o ${WORK}/slash.blk)
expect_run(pack_newer 0 pack ${EXAMPLES}/styles.json -o ${WORK}/newer.blk --format-version 1800)

# status | stderr pattern | the arguments, one a field
set(cases
    "1|missing\\.css: cannot open|import|${WORK}/missing.css"
    "1|no-rules\\.css: 9: the text holds no rule, or the filter ran out of memory\n|import|${WORK}/no-rules.css"
    "1|empty\\.css: 1: the text is empty|import|${WORK}/empty.css"
    "1|cannot create .*/no/such/folder/x\\.blk|import|${EXAMPLES}/sample.css|-o|${WORK}/no/such/folder/x.blk"
    "1|missing\\.blk: cannot open|dump|${WORK}/missing.blk"
    "1|garbage\\.blk: not a valid result block: its header|dump|${WORK}/garbage.blk"
    "1|truncated\\.blk: not a valid result block: its blockSize 2694 does not fit its 300 bytes|dump|${DATA}/truncated.blk"
    "1|newer\\.blk: not a valid result block|dump|${WORK}/newer.blk"
    "1|truncated-host\\.blk: 1: the host block is malformed|export|${DATA}/truncated-host.blk"
    "1|newer\\.blk: 10: exchange-format version 1800 is newer than 1700|export|${WORK}/newer.blk"
    "1|slash\\.blk: 11: a style name holds one of the characters # { } / @ |export|${WORK}/slash.blk"
    "1|syntax\\.json: not valid JSON: parse error at line 1, column 28|pack|${WORK}/syntax.json|-o|${WORK}/x.blk"
    "1|type\\.json: records\\[0\\]\\.character\\.size: expected a number, got string|pack|${WORK}/type.json|-o|${WORK}/x.blk"
    "1|key\\.json: records\\[0\\]\\.character: unknown key \"colour\"|pack|${WORK}/key.json|-o|${WORK}/x.blk"
    "1|keyword\\.json: records\\[0\\]\\.extensions\\[0\\]\\.keyword: unknown name \"grid\" \\(known: inline, block,|pack|${WORK}/keyword.json|-o|${WORK}/x.blk"
    "1|range\\.json: records\\[0\\]\\.character\\.size: 5000 points are out of range|pack|${WORK}/range.json|-o|${WORK}/x.blk"
    "1|colour\\.json: records\\[0\\]\\.character\\.color: \"red\" is not \"none\", \"#rrggbb\"|pack|${WORK}/colour.json|-o|${WORK}/x.blk"
    "1|face\\.json: record 1 \\(h1\\): the face name .* has a character outside Windows-1252|pack|${WORK}/face.json|-o|${WORK}/x.blk"
    "1|parent\\.json: records\\[0\\]\\.parent: no record is named \"Missing\"|pack|${WORK}/parent.json|-o|${WORK}/x.blk"
    "1|newer\\.json: version: schema version 3 is newer than 2|pack|${WORK}/newer.json|-o|${WORK}/x.blk"
    "1|no-rules\\.css: 9: the text holds no rule, or the filter ran out of memory\n|roundtrip|${WORK}/no-rules.css"
    "2|A subcommand is required.*Usage: telvo-css"
    "2|not expected: --frobnicate|import|--frobnicate|${EXAMPLES}/sample.css"
    "2|STYLE\\.css is required.*Usage: telvo-css import|import"
    "2|-o writes the result block of one input.*Usage: telvo-css import|import|a.css|b.css|-o|x.blk"
    "2|--jobs: Value 0 not in range.*Usage: telvo-css import|import|-j|0|${EXAMPLES}/sample.css"
    "2|--file-mode requires --output.*Usage: telvo-css export|export|${WORK}/slash.blk|--file-mode"
    "2|--output is required.*Usage: telvo-css pack|pack|${EXAMPLES}/styles.json")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields status pattern)
    expect_run(case ${status} ${fields})
    expect_match("${case_ERR}" "${pattern}" "stderr of telvo-css ${fields}")
    if(status EQUAL 1)
        expect_equal("${case_OUT}" "" "stdout of a failed telvo-css ${fields}")
    endif()
endforeach()

# A failed export in file mode leaves no file behind.
expect_run(file_mode 1 export ${WORK}/newer.blk --file-mode -o ${WORK}/failed.css)
if(EXISTS ${WORK}/failed.css)
    fail("a failed export left ${WORK}/failed.css")
endif()

# A text that holds a 0 byte imports up to it, with a warning.
expect_run(cut 0 import ${DATA}/zero-byte.css)
expect_match("${cut_OUT}" "^[^\n]*zero-byte.css: 1 record," "import up to the 0 byte")
expect_match("${cut_ERR}" "zero-byte\\.css: warning: the text holds a 0 byte at byte 17; the filter reads nothing after it" "warning for the 0 byte")

foreach(command import dump pack export roundtrip info)
    expect_run(help 0 ${command} --help)
    expect_match("${help_OUT}" "Usage: telvo-css ${command}" "${command} --help")
endforeach()
expect_run(help 0 --help)
foreach(command import dump pack export roundtrip info)
    expect_match("${help_OUT}" "\n  ${command} " "the subcommands in --help")
endforeach()

# A file export cannot read says what it looks like.
expect_run(result_block 0 import ${EXAMPLES}/sample.css -o ${WORK}/result.blk)
# the file | what the message says it is ("." for a ";", which would split the case)
set(not_host_blocks
    "${EXAMPLES}/sample.css|the file looks like text, a style sheet perhaps, which import reads. export reads a host block, which pack makes"
    "${DATA}/utf16le.css|the file looks like UTF-16 text, a style sheet perhaps, which import reads. export reads a host block, which pack makes"
    "${EXAMPLES}/styles.json|the file looks like JSON, records perhaps. export reads a host block, which pack makes of them"
    "${WORK}/result.blk|the file is a result block, which dump reads. export reads a host block, which pack makes from the records of import --json")
foreach(case IN LISTS not_host_blocks)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields file hint)
    expect_run(not_host 1 export ${file})
    expect_match("${not_host_ERR}" ": 10: exchange-format version [0-9]+ is newer than 1700 \\(${hint}\\)\n$"
        "export of ${file}")
endforeach()
# A host block the filter refuses is not called anything else.
expect_run(truncated_host 1 export ${DATA}/truncated-host.blk)
if(truncated_host_ERR MATCHES "looks like|is a result block")
    fail("export of a truncated host block: ${truncated_host_ERR}")
endif()
