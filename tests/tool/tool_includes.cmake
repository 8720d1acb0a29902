# The tool is a host of the module: from src/ it includes only the layout headers of the
# exchange format, the Windows-1252 data of the records' 8-bit face names and the interface of
# the diagnostics library that lint and explain link in, never the filter's code.
# The format library it shares with the tests keeps to the same rule.
# Run with -DSOURCE_DIR=<tools/telvo-css> or <tools/common>.
cmake_minimum_required(VERSION 3.25)
string(JOIN "|" allowed "telvo/telvo17_css\\.h"
    "hostformat/(byte_order|style_record|exchange_block|format_description)\\.h" "platform/windows_1252\\.h"
    "diagnostics/import_report\\.h")
file(GLOB sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(failures "")
foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[^\"]*/")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "^#include \"(${allowed})\"")
            string(APPEND failures "${source}: ${line}\n")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "the tool includes the filter's internals:\n${failures}")
endif()
