# Runs the table generator under the cross build's emulator and compares its output with the
# checked-in table (MODE=check) or writes it over the table (MODE=update).
# Run with -DPROGRAM=<generator> -DEMULATOR=<emulator> -DTABLE=<table> -DWORK=<folder> -DMODE=...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/fresh_copy.cmake)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_VARIABLE generated
    ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR generated STREQUAL "")
    message(FATAL_ERROR "the table generator failed (${status}): ${errors}")
endif()
if(MODE STREQUAL "update")
    file(WRITE ${TABLE} "${generated}")
    message(STATUS "wrote ${TABLE}")
    return()
endif()
file(READ ${TABLE} checked)
if(NOT generated STREQUAL checked)
    telvo_fresh_copy(${TABLE} "${generated}" ${WORK} fresh difference)
    message(FATAL_ERROR "${TABLE} differs from the platform's conversions (the platform's "
        "table: ${fresh}); cmake --build --preset mingw --target update_code_page_table "
        "writes it over the checked-in one.\n${difference}")
endif()
