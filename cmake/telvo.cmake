# Build conventions shared by every target of the project.

if(WIN32)
    set(TELVO_PLATFORM_IMPL win32)
else()
    set(TELVO_PLATFORM_IMPL portable)
endif()

function(telvo_set_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
            -Wnull-dereference -Werror>
        $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror>)
endfunction()

# Applies the sanitizer flags to a target when the sanitizer build is selected.
function(telvo_sanitize target)
    if(TELVO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
            -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# Every executable of the cross build carries its runtime inside, so that Wine needs no
# toolchain DLLs beside it.
function(telvo_static_runtime target)
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# One static library per subsystem folder. DEPS names the lower layers the folder may use;
# the include scan in tests/ checks that the sources include nothing beyond them.
function(telvo_subsystem name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        # A folder that holds headers only so far.
        add_library(telvo_${name} INTERFACE)
        target_include_directories(telvo_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src
            ${PROJECT_SOURCE_DIR}/include)
        target_link_libraries(telvo_${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(telvo_${name} STATIC ${ARG_SOURCES})
    target_include_directories(telvo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src
        ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(telvo_${name} PUBLIC ${ARG_DEPS})
    telvo_set_warnings(telvo_${name})
    telvo_sanitize(telvo_${name})
endfunction()
