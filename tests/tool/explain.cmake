# explain: for each record, what each mapping step changed, the declarations it read with their
# rules and the shorthand they came from, and the declarations they replaced.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)
set(sheet ${DATA}/explain.css)

expect_run(text 0 explain ${sheet})
expect_match("${text_OUT}" "^[^\n]*explain\\.css: 2 records\n" "explain heading")
foreach(line
        "\nh1 \\(record 1, selector at 1:1\\)\n"
        "\n  [^\n]*size = 18pt"
        "\n  [^\n]*weight = 700 \\(bold\\)"
        "\n  [^\n]*font = Arial"
        "\n  [^\n]*colour = #0000ff"
        "\n  [^\n]*charMask [^\n]*\\+colour"
        "\n    font-size: ?18pt at 1:6 in h1 at 1:1, from shorthand font: ?bold 18pt Arial\n"
        "\n    color: ?blue at 3:6 in h1 at 3:1\n      replaced color: ?navy at 1:29 in h1 at 1:1\n"
        "\np \\(record 2, selector at 2:1\\)\n"
        "\n  [^\n]*margin-left block = 36pt"
        "\n  [^\n]*left indent = 36pt"
        "\n    margin-left: ?0\\.5in at 2:5 in p at 2:1\n"
        "\n    the mapping's default\n"
        "\n  every other field and mask bit keeps the record's initial value\n")
    expect_match("${text_OUT}" "${line}" "explain text")
endforeach()

# One record by name; a name no record has.
expect_run(one 0 explain ${sheet} p)
expect_match("${one_OUT}" "explain\\.css: 1 record\n\np \\(record 2, " "explain of one record")
if(one_OUT MATCHES "\nh1 ")
    fail("explain p shows h1:\n${one_OUT}")
endif()
expect_run(none 1 explain ${sheet} h3)
expect_match("${none_ERR}" "explain\\.css: no record is named \"h3\"" "explain of a missing name")

# The JSON: the step that set h1's colour, its source and what that replaced.
expect_run(json 0 explain ${sheet} --json)
expect_json("${json_OUT}" "telvo-css/explain" schema)
expect_json("${json_OUT}" 1 version)
expect_json("${json_OUT}" 0 code)
expect_json("${json_OUT}" h1 records 0 name)
expect_json("${json_OUT}" 0 records 0 index)
expect_json("${json_OUT}" 1 records 0 line)
expect_json("${json_OUT}" 1 records 0 column)
string(JSON steps GET "${json_OUT}" records 0 steps)
string(JSON step_count LENGTH "${steps}")
set(colour_step "")
math(EXPR last_step "${step_count} - 1")
foreach(s RANGE ${last_step})
    string(JSON change_count LENGTH "${steps}" ${s} changes)
    math(EXPR last_change "${change_count} - 1")
    foreach(c RANGE ${last_change})
        string(JSON field ERROR_VARIABLE no_field GET "${steps}" ${s} changes ${c} field)
        if(NOT no_field AND field STREQUAL "character.color")
            string(JSON colour_value GET "${steps}" ${s} changes ${c} value)
            string(JSON colour_step GET "${steps}" ${s})
        endif()
    endforeach()
endforeach()
if(NOT colour_step)
    fail("no step of h1 changes character.color:\n${json_OUT}")
endif()
expect_equal("${colour_value}" "#0000ff" "h1 colour in the JSON")
string(JSON source_count LENGTH "${colour_step}" sources)
set(colour_source "")
math(EXPR last_source "${source_count} - 1")
foreach(i RANGE ${last_source})
    string(JSON stored GET "${colour_step}" sources ${i} stored)
    if(stored MATCHES "^color: ?blue$")
        string(JSON colour_source GET "${colour_step}" sources ${i})
    endif()
endforeach()
if(NOT colour_source)
    fail("the colour step of h1 does not read color: blue:\n${colour_step}")
endif()
expect_json("${colour_source}" 3 line)
expect_json("${colour_source}" 6 column)
expect_json("${colour_source}" OFF fromShorthand)
expect_json("${colour_source}" h1 rule selector)
expect_json("${colour_source}" 3 rule line)
expect_json("${colour_source}" 1 rule column)
string(JSON replaced_count LENGTH "${colour_source}" replaced)
expect_equal(${replaced_count} 1 "declarations the colour replaced")
expect_json("${colour_source}" 1 replaced 0 line)
expect_json("${colour_source}" 29 replaced 0 column)
string(JSON replaced_stored GET "${colour_source}" replaced 0 stored)
expect_match("${replaced_stored}" "^color: ?navy$" "the replaced colour")

# UTF-16 in either byte order: the positions of its 8-bit twin.
expect_run(narrow 0 explain ${DATA}/utf8.css --json)
string(JSON narrow_records GET "${narrow_OUT}" records)
expect_json("${narrow_OUT}" p.note records 1 name)
expect_json("${narrow_OUT}" 2 records 1 line)
foreach(wide utf16le utf16be)
    expect_run(wide 0 explain ${DATA}/${wide}.css --json)
    string(JSON wide_records GET "${wide_OUT}" records)
    expect_equal("${wide_records}" "${narrow_records}" "${wide} explain")
endforeach()

# A table block is appended in two steps, its head and then its payload: each step shows its
# own part, so the block is told once.
file(WRITE ${WORK}/cell.css "hr { display: table-cell; border-top: 1px solid red }\n")
expect_run(cell 0 explain ${WORK}/cell.css hr)
string(REGEX MATCHALL "display block = table-cell" heads "${cell_OUT}")
list(LENGTH heads head_count)
expect_equal(${head_count} 1 "display block = table-cell lines of hr")
expect_match("${cell_OUT}" "\n  [^\n]*display block = table-cell\n    display: table-cell at 1:6"
    "the display step of hr")
expect_match("${cell_OUT}" "\n  display block payload = cell border widths top 0\\.75pt, cell border colours top #ff0000\n    border-top-width: 1px at 1:27"
    "the table-cell step of hr")
expect_run(cell_json 0 explain ${WORK}/cell.css hr --json)
string(JSON changes GET "${cell_json_OUT}" records 0 steps 0 changes)
string(JSON last LENGTH "${changes}")
math(EXPR last "${last} - 1")
expect_json("${changes}" "head" ${last} part)
expect_json("${cell_json_OUT}" "payload" records 0 steps 1 changes 0 part)

# The closest names ignore case, accents and ligatures.
file(WRITE ${WORK}/names.css ".été { color: red }\n.Œuvre { color: blue }\np.Note { color: green }\n")
# asked for | the closest names, as the message gives them
set(near_names
    ".ete|\"\\.été\" \\(record 1, at 1:1\\)"
    ".ETE|\"\\.été\""
    ".oeuvre|\"\\.Œuvre\" \\(record 2, at 2:1\\)"
    ".euvre|\"\\.Œuvre\""
    "p.note|\"p\\.Note\"")
foreach(case IN LISTS near_names)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields wanted pattern)
    expect_run(near 1 explain ${WORK}/names.css ${wanted})
    expect_match("${near_ERR}" "no record is named \"[^\"]*\"; the closest: ${pattern}" "explain ${wanted}")
endforeach()
