# import and dump of the example style sheet: the table, the JSON and the saved result block
# describe the same records; standard input and UTF-16 give what a file and 8-bit text give.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)
set(sheet ${EXAMPLES}/sample.css)

# The table of a standard output that is no terminal, whatever COLUMNS the test runs with.
function(run_table prefix columns)
    if(columns)
        set(environment COLUMNS=${columns})
    else()
        set(environment --unset=COLUMNS)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${EMULATOR} ${TOOL} ${ARGN}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
    if(NOT rc STREQUAL "0")
        fail("telvo-css ${ARGN} with COLUMNS=${columns}: exit status ${rc}\n${out}${err}")
    endif()
    set(${prefix}_OUT "${out}" PARENT_SCOPE)
endfunction()

# expect_width(<text> <columns> <what>): no line of the text is wider than the columns.
function(expect_width text columns what)
    string(REGEX MATCHALL "[^\n]+" lines "${text}")
    foreach(line IN LISTS lines)
        string(LENGTH "${line}" length)
        if(length GREATER columns)
            fail("${what}: a line of ${length} characters, wider than ${columns}: '${line}'")
        endif()
    endforeach()
endfunction()

run_table(table "" import ${sheet} -o ${WORK}/sample.blk)
# Each record: its name alone, its kind, then its attributes indented under it. What most
# paragraph records hold is shown once, and in a record only where it differs.
set(usual "\nevery paragraph record holds these unless it shows its own \\(see --all\\):\n  flags +widowControl2\n  list area +word1 1\n\n")
expect_match("${table_OUT}" "^[^\n]*sample.css: 11 records, [0-9]+ bytes${usual}body\n  kind +paragraph\n  font +Georgia\n"
    "table heading")
foreach(rows
        "\nh1\n  kind +paragraph\n  font +Arial\n  size +18pt\n  weight +700 \\(bold\\)\n  colour +#000080\n"
        "\n  flags +keepWithNext, widowControl2\n  margin-top +12pt\n"
        "\n  page-break-after +avoid\n\nh2\n"
        "\nblockquote\n  kind +paragraph\n  align +justify\n"
        "\n  line spacing +120%\n"
        "\nul.square\n  kind +paragraph\n  list +bullet\n  bullet +square \\(0x7f\\)\n  list area +word1 1, byte1 32, word5 0, word6 -1\n\n"
        "\n  list +upper-roman\n"
        "\n  first indent +-18pt\n"
        "\ntd\n  kind +paragraph\n  display +table-cell\n"
        "\n  cell paddings +left 4pt, top 2pt, right 4pt, bottom 2pt\n"
        "\n  cell vertical align +top\n"
        "\n  white-space +pre\n"
        "\n  width +40%\n"
        "\n  float +right\n$")
    expect_match("${table_OUT}" "${rows}" "import table")
endforeach()
string(REGEX MATCHALL "widowControl2" usual_flags "${table_OUT}")
list(LENGTH usual_flags count)
expect_equal(${count} 2 "widowControl2 once for all and once in h1's own flags")
# --all shows every row of every record.
run_table(all "" import ${sheet} --all)
expect_match("${all_OUT}" "^[^\n]*records, [0-9]+ bytes\n\nbody\n  kind +paragraph\n" "--all: no shared rows")
string(REGEX MATCHALL "\n  list area +word1 1\n" all_areas "${all_OUT}")
list(LENGTH all_areas count)
expect_equal(${count} 9 "--all: the list area of each record that has no list")
# A record alone shares nothing.
file(WRITE ${WORK}/one.css "p { color: red }")
run_table(one "" import one.css)
expect_match("${one_OUT}" "bytes\n\np\n  kind +paragraph\n  colour +#ff0000\n  flags +widowControl2\n"
    "a record alone")

# Names that share a long prefix stay whole, and the table fits COLUMNS: a name wider than it
# goes on at the start of the next line, a value after a comma in the value's column. Without
# COLUMNS nothing is broken.
set(long_name ".table-striped>tbody>tr:nth-of-type(odd)>td.a-name-long-enough-to-go-beyond-eighty-columns")
file(WRITE ${WORK}/long.css
    ".d-print-table-row { display: table-row }\n.d-print-table-cell { display: table-cell }\n"
    ".d-print-table-row-group { display: table-row-group }\n"
    "${long_name} { border: 1px solid black; padding: 2pt 4pt }\n")
foreach(columns 80 50)
    run_table(narrow ${columns} import long.css)
    expect_width("${narrow_OUT}" ${columns} "import with COLUMNS=${columns}")
    foreach(name .d-print-table-row .d-print-table-cell .d-print-table-row-group)
        string(REPLACE "." "\\." name "${name}")
        expect_match("${narrow_OUT}" "\n${name}\n  kind " "${name} whole at ${columns} columns")
    endforeach()
    string(SUBSTRING "${long_name}" 0 ${columns} head)
    string(SUBSTRING "${long_name}" ${columns} -1 tail)
    string(REGEX REPLACE "([.()>+*])" "\\\\\\1" head "${head}")
    string(REGEX REPLACE "([.()>+*])" "\\\\\\1" tail "${tail}")
    expect_match("${narrow_OUT}" "\n${head}\n${tail}\n  kind " "the long name at ${columns} columns")
endforeach()
expect_match("${narrow_OUT}" "\n  cell border colours  left #000000, top #000000,\n +right #000000,\n +bottom #000000\n"
    "a value broken after commas at 50 columns")
run_table(piped "" import long.css)
string(REGEX REPLACE "([.()>+*])" "\\\\\\1" long_pattern "${long_name}")
expect_match("${piped_OUT}" "\n${long_pattern}\n  kind " "the long name on one line without COLUMNS")
expect_match("${piped_OUT}" "\n  cell border colours  left #000000, top #000000, right #000000, bottom #000000\n"
    "a value on one line without COLUMNS")
# A terminal's own width, as a user sees it.
find_program(script_program script)
if(NOT EMULATOR AND script_program)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=COLUMNS
        ${script_program} -qec "stty cols 80 rows 24; ${TOOL} import long.css" /dev/null
        OUTPUT_VARIABLE terminal RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
    expect_equal("${rc}" "0" "import on a terminal")
    string(REPLACE "\r" "" terminal "${terminal}")
    string(SUBSTRING "${long_name}" 0 80 head)
    string(REGEX REPLACE "([.()>+*])" "\\\\\\1" head "${head}")
    expect_match("${terminal}" "\n${head}\n" "the long name at a terminal 80 columns wide")
    expect_width("${terminal}" 80 "import on a terminal 80 columns wide")
endif()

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
    expect_match("${table_OUT}" "\n\n${name_pattern}\n  kind +paragraph\n" "record ${name} in the table")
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
run_table(dump_table "" dump ${WORK}/sample.blk)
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
