# import and dump of the example style sheet: the table, the JSON and the saved result block
# describe the same records; standard input and UTF-16 give what a file and 8-bit text give.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)
set(sheet ${EXAMPLES}/sample.css)

expect_run(table 0 import ${sheet} -o ${WORK}/sample.blk)
expect_match("${table_OUT}" "^[^\n]*sample.css: 11 records, [0-9]+ bytes\n" "table heading")
foreach(row
        "\nh1 +paragraph +font +Arial\n"
        "\n +size +18pt\n"
        "\n +weight +700 \\(bold\\)\n"
        "\n +colour +#000080\n"
        "\n +page-break-after +avoid\n"
        "\nblockquote +paragraph +align +justify\n"
        "\n +line spacing +120%\n"
        "\nul.square +paragraph +flags +widowControl2\n"
        "\n +bullet +square \\(0x7f\\)\n"
        "\n +list +upper-roman\n"
        "\n +first indent +-18pt\n"
        "\n +display +table-cell\n"
        "\n +cell paddings +left 4pt, top 2pt, right 4pt, bottom 2pt\n"
        "\n +cell vertical align +top\n"
        "\n +white-space +pre\n"
        "\n +width +40%\n"
        "\n +float +right\n")
    expect_match("${table_OUT}" "${row}" "import table")
endforeach()

# The JSON against the block's own header and against the table.
expect_run(json 0 import ${sheet} --json)
expect_json("${json_OUT}" "telvo-css/records" schema)
expect_json("${json_OUT}" 2 version)
read_uint32(${WORK}/sample.blk 0 block_size)
read_uint32(${WORK}/sample.blk 12 record_count)
file(SIZE ${WORK}/sample.blk file_size)
expect_equal(${file_size} ${block_size} "result block file size")
expect_json("${json_OUT}" ${block_size} inputs 0 blockSize)
string(JSON count LENGTH "${json_OUT}" inputs 0 records)
expect_equal(${count} ${record_count} "records in the JSON")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${json_OUT}" inputs 0 records ${i} name)
    string(REPLACE "." "\\." name_pattern "${name}")
    expect_match("${table_OUT}" "\n${name_pattern} +paragraph " "record ${name} in the table")
endforeach()
expect_json("${json_OUT}" h1 inputs 0 records 1 name)
expect_json("${json_OUT}" 18 inputs 0 records 1 character size)
expect_json("${json_OUT}" 700 inputs 0 records 1 character weight)
expect_json("${json_OUT}" "#000080" inputs 0 records 1 character color)
expect_json("${json_OUT}" "keepWithNext" inputs 0 records 1 paragraph flags 0)
expect_json("${json_OUT}" "margin-top" inputs 0 records 1 extensions 0 block)
expect_json("${json_OUT}" 240 inputs 0 records 1 extensions 0 value)
expect_json("${json_OUT}" "twips" inputs 0 records 1 extensions 0 unit)
expect_json("${json_OUT}" "avoid" inputs 0 records 1 extensions 2 keyword)
expect_json("${json_OUT}" "#ffffcc" inputs 0 records 3 character background)
expect_json("${json_OUT}" 120 inputs 0 records 4 paragraph lineSpacing percent)
expect_json("${json_OUT}" "square" inputs 0 records 5 paragraph list bullet)
expect_json("${json_OUT}" "table-cell" inputs 0 records 7 extensions 0 keyword)
expect_json("${json_OUT}" 4 inputs 0 records 7 extensions 0 table paddings left)
expect_json("${json_OUT}" 0.75 inputs 0 records 7 extensions 0 table borderWidths top)
expect_json("${json_OUT}" "#000000" inputs 0 records 7 extensions 0 table borderColors bottom)

# dump shows the saved block exactly as import showed it.
expect_run(dump_table 0 dump ${WORK}/sample.blk)
string(REGEX REPLACE "^[^\n]*\n" "" import_rows "${table_OUT}")
string(REGEX REPLACE "^[^\n]*\n" "" dump_rows "${dump_table_OUT}")
expect_equal("${dump_rows}" "${import_rows}" "dump table")
expect_run(dump_json 0 dump ${WORK}/sample.blk --json)
string(JSON import_records GET "${json_OUT}" inputs 0 records)
string(JSON dump_records GET "${dump_json_OUT}" inputs 0 records)
expect_equal("${dump_records}" "${import_records}" "dump JSON records")

# Standard input.
expect_run(stdin 0 import - --json INPUT ${sheet})
string(JSON stdin_records GET "${stdin_OUT}" inputs 0 records)
expect_equal("${stdin_records}" "${import_records}" "import from standard input")
expect_json("${stdin_OUT}" "-" inputs 0 source)
expect_run(stdin_dump 0 dump - INPUT ${WORK}/sample.blk)
expect_match("${stdin_dump_OUT}" "^standard input: 11 records" "dump from standard input")

# UTF-16 in either byte order gives the records of the same text in 8 bits.
expect_run(narrow 0 import ${DATA}/utf8.css --json)
string(JSON narrow_records GET "${narrow_OUT}" inputs 0 records)
foreach(wide utf16le utf16be)
    expect_run(${wide} 0 import ${DATA}/${wide}.css --json)
    string(JSON wide_records GET "${${wide}_OUT}" inputs 0 records)
    expect_equal("${wide_records}" "${narrow_records}" "${wide} import")
endforeach()
