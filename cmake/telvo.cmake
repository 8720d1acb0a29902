# Build conventions shared by every target of the project.

if(WIN32)
    set(TELVO_PLATFORM_IMPL win32)
else()
    set(TELVO_PLATFORM_IMPL portable)
endif()

# The full warning set on every target of the project; TELVO_WARNINGS_AS_ERRORS makes them errors
# (the presets and CI), so that a newer compiler's new warning never breaks a user's build.
function(telvo_set_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
            -Wnull-dereference>
        $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion>)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ${TELVO_WARNINGS_AS_ERRORS})
endfunction()

# Applies the sanitizer flags to a target when the sanitizer build is selected.
function(telvo_sanitize target)
    if(TELVO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
            -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# The Windows build runs its tests under Wine, all in one prefix of the build tree and one Wine
# session, which the test fixture wine_prefix starts (tests/CMakeLists.txt).
set(TELVO_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
function(telvo_wine_test)
    if(WIN32)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix
            ENVIRONMENT "WINEPREFIX=${TELVO_WINEPREFIX}")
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

# find_package for a dependency of the tool, the tests or the benchmarks; when it is missing the
# configure step stops and says what to install. FOR names the option that needs it, OR another
# way out.
function(telvo_require_package name)
    cmake_parse_arguments(ARG "" "DEBIAN;FOR;OR" "" ${ARGN})
    find_package(${name} QUIET)
    if(NOT ${name}_FOUND)
        message(FATAL_ERROR "The package ${name} was not found; ${ARG_FOR} needs it. Install it "
            "(Debian: apt-get install ${ARG_DEBIAN}) or name its folder in CMAKE_PREFIX_PATH "
            "or ${name}_DIR, ${ARG_OR}or configure with -D${ARG_FOR}=OFF.")
    endif()
endfunction()

# GoogleTest for the tests: the installed package, or, when TELVO_GTEST_SOURCE_DIR names its
# sources, built here with the project's compiler. A cross build has no package of GoogleTest
# made for its target, so the cross presets name the sources.
set(TELVO_GTEST_SOURCE_DIR "" CACHE PATH
    "GoogleTest sources to build with the project instead of finding the GTest package")
function(telvo_find_gtest)
    if(TELVO_GTEST_SOURCE_DIR)
        if(NOT EXISTS ${TELVO_GTEST_SOURCE_DIR}/CMakeLists.txt)
            message(FATAL_ERROR "TELVO_GTEST_SOURCE_DIR=${TELVO_GTEST_SOURCE_DIR} holds no "
                "GoogleTest sources (Debian: apt-get install googletest gives /usr/src/googletest)")
        endif()
        # Plain variables set GoogleTest's options: it is a part of this build, not installed.
        set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
        set(INSTALL_GTEST OFF)
        set(BUILD_GMOCK OFF)
        set(gtest_force_shared_crt ON)
        add_subdirectory(${TELVO_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        return()
    endif()
    telvo_require_package(GTest DEBIAN libgtest-dev FOR TELVO_BUILD_TESTS
        OR "set TELVO_GTEST_SOURCE_DIR to its sources, ")
endfunction()

# Whether the C++ compiler builds and links a libFuzzer target (clang with its runtime); OFF in
# a host project that adds this tree.
function(telvo_links_libfuzzer result)
    if(NOT PROJECT_IS_TOP_LEVEL OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(${result} OFF PARENT_SCOPE)
        return()
    endif()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
        #include <cstddef>
        #include <cstdint>
        extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
        ]] TELVO_LINKS_LIBFUZZER)
    set(${result} ${TELVO_LINKS_LIBFUZZER} PARENT_SCOPE)
endfunction()
