# Checks that the module exports exactly the expected functions, carries none of the tests'
# hooks and, for the DLL, needs nothing beside system DLLs and is of the build's format, without
# decorated names. Run with -DMODULE=<file> -DTOOL=<nm or objdump> -DKIND=<elf|pe>
# [-DFORMAT=<pei-i386|pei-x86-64>].
if(KIND STREQUAL "elf")
    execute_process(COMMAND ${TOOL} -D --defined-only ${MODULE} OUTPUT_VARIABLE listing
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[0-9a-f]+ [A-Z] [A-Za-z_][A-Za-z0-9_]*" lines "${listing}")
    set(exported)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[0-9a-f]+ [A-Z] " "" name "${line}")
        list(APPEND exported ${name})
    endforeach()
    set(expected GetFilterInfo GlobalAlloc GlobalFree GlobalLock GlobalReAlloc GlobalSize
        GlobalUnlock Telvo_Export Telvo_Import)
else()
    execute_process(COMMAND ${TOOL} -p ${MODULE} OUTPUT_VARIABLE listing
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${listing}")
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_@0-9]+" entries "${table}")
    set(exported)
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${entry}")
        list(APPEND exported ${name})
    endforeach()
    set(expected GetFilterInfo Telvo_Export Telvo_Import)
    if(DEFINED FORMAT AND NOT listing MATCHES "file format ${FORMAT}\n")
        message(FATAL_ERROR "the DLL is not of the format ${FORMAT}")
    endif()
    foreach(name IN LISTS exported)
        if(name MATCHES "@")
            message(FATAL_ERROR "the DLL exports the decorated name ${name}")
        endif()
    endforeach()

    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${listing}")
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" dll "${import}")
        string(TOLOWER "${dll}" dll)
        if(NOT dll MATCHES "^(kernel32|user32|gdi32|msvcrt|api-ms-win-.*)\\.dll$")
            message(FATAL_ERROR "the DLL needs ${dll}, which is not a system DLL")
        endif()
    endforeach()
endif()

# The whole symbol table, local symbols included: the fault-injection switch of the test builds
# must not be in it. globalAlloc is always there, so an empty listing cannot pass.
if(KIND STREQUAL "elf")
    execute_process(COMMAND ${TOOL} --defined-only ${MODULE} OUTPUT_VARIABLE symbols
        COMMAND_ERROR_IS_FATAL ANY)
else()
    execute_process(COMMAND ${TOOL} -t ${MODULE} OUTPUT_VARIABLE symbols
        COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT symbols MATCHES "globalAlloc")
    message(FATAL_ERROR "the module's symbol table is missing or stripped; no hook can be seen")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]*(failGlobalMemoryCallAt|globalMemoryCallFails|callsUntilFailure)[A-Za-z0-9_]*"
    hooks "${symbols}")
if(hooks)
    list(REMOVE_DUPLICATES hooks)
    message(FATAL_ERROR "the module carries the tests' fault-injection switch: ${hooks}")
endif()

list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exports are '${exported}', expected '${expected}'")
endif()
message(STATUS "exports: ${exported}")
