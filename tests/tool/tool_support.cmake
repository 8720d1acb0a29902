# Helpers for the scripts that run telvo-css. Each script is run with
#   -DTOOL=<the tool> -DEMULATOR=<the cross build's emulator, or empty> -DEXAMPLES=<examples/>
#   -DDATA=<tests/tool/data> -DWORK=<a scratch folder of its own>
# and may get -DRUNNER=<a program that runs the tool in a changed setting>.
# and fails with FATAL_ERROR on the first check that does not hold.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run_tool(<prefix> [INPUT <file>] ARGS...): runs the tool; sets <prefix>_OUT, <prefix>_ERR and
# <prefix>_RC.
function(run_tool prefix)
    cmake_parse_arguments(ARG "" "INPUT" "" ${ARGN})
    set(input)
    if(ARG_INPUT)
        set(input INPUT_FILE ${ARG_INPUT})
    endif()
    execute_process(COMMAND ${EMULATOR} ${RUNNER} ${TOOL} ${ARG_UNPARSED_ARGUMENTS}
        ${input}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
        WORKING_DIRECTORY ${WORK})
    set(${prefix}_OUT "${out}" PARENT_SCOPE)
    set(${prefix}_ERR "${err}" PARENT_SCOPE)
    set(${prefix}_RC "${rc}" PARENT_SCOPE)
endfunction()

function(fail what)
    message(FATAL_ERROR "${what}")
endfunction()

# expect_run(<prefix> <status> ARGS...): run_tool and check its exit status.
macro(expect_run prefix status)
    run_tool(${prefix} ${ARGN})
    if(NOT "${${prefix}_RC}" STREQUAL "${status}")
        fail("telvo-css ${ARGN}: exit status ${${prefix}_RC}, expected ${status}\nstdout:\n${${prefix}_OUT}\nstderr:\n${${prefix}_ERR}")
    endif()
endmacro()

function(expect_match text regex what)
    if(NOT text MATCHES "${regex}")
        fail("${what}: no match for '${regex}' in:\n${text}")
    endif()
endfunction()

function(expect_equal actual expected what)
    if(NOT "${actual}" STREQUAL "${expected}")
        fail("${what}: got\n${actual}\nexpected\n${expected}")
    endif()
endfunction()

# expect_json(<json> <expected> <path>...): the value at the path.
function(expect_json json expected)
    string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
    if(error)
        fail("JSON path ${ARGN}: ${error}")
    endif()
    expect_equal("${value}" "${expected}" "JSON value at ${ARGN}")
endfunction()

# The uint32 at a byte offset of a binary file.
function(read_uint32 file offset out)
    file(READ ${file} hex OFFSET ${offset} LIMIT 4 HEX)
    string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" big "${hex}")
    math(EXPR value "0x${big}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

# Writes to <file> the rule ".s {...}" 2^<doublings> times, each copy under a name of its own
# (.s0101...), so that every copy makes a record.
function(write_doubled_sheet file rule doublings)
    set(sheet "${rule}")
    foreach(step RANGE 1 ${doublings})
        string(REPLACE ".s" ".s0" zeros "${sheet}")
        string(REPLACE ".s" ".s1" ones "${sheet}")
        string(CONCAT sheet "${zeros}" "${ones}")
    endforeach()
    file(WRITE ${file} "${sheet}")
endfunction()
