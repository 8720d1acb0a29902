# Checks the include lines of src/ against the layering: each folder may include only itself
# and the folders its library links, directly or through others, and only src/platform/ may
# include operating-system headers. The rules come from the build's declarations.
# Run with -DSOURCE_DIR=<the project's src folder> -DRULES=<layer-rules.cmake of the build>.
include(${RULES})
set(system_headers "windows\\.h|unistd\\.h|fcntl\\.h|dlfcn\\.h|sys/.*|pthread\\.h")

set(failures "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT DEFINED allowed_${folder})
        string(APPEND failures "${source}: src/${folder} declares no library\n")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include")
    foreach(line IN LISTS includes)
        if(line MATCHES "^#include <(${system_headers})>" AND NOT folder STREQUAL "platform")
            string(APPEND failures "${source}: ${line}\n")
        elseif(line MATCHES "^#include \"([a-z_]+)/")
            if(NOT line MATCHES "^#include \"(${allowed_${folder}})/"
               AND NOT line MATCHES "^#include \"telvo/")
                string(APPEND failures "${source}: ${line}\n")
            endif()
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "includes that break the layering:\n${failures}")
endif()
