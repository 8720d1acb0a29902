# Installs the build tree into a folder of its own, then builds and runs a host project against
# it twice: through find_package and through pkg-config, and checks that every artefact carries
# the project's version. Run with -DBUILD_DIR=<the build tree> -DWORK=<a scratch folder>
# -DC_COMPILER=<cc> -DC_FLAGS=<flags the module's build needs> -DLIBDIR=<lib folder of the
# install> -DSCHEMA_DIR=<folder of the tool's JSON Schemas in the install> -DVERSION=<the
# project's version> -DREADELF=<readelf> -DMAN_PAGE=<the manual page in the install, or empty>;
# each one not given is taken from the build tree's cache, so that any build tree, the
# example's included, can be checked with BUILD_DIR and WORK alone.
cmake_minimum_required(VERSION 3.25)

# Relative folders are taken from the current one.
file(REAL_PATH ${BUILD_DIR} BUILD_DIR)
get_filename_component(WORK ${WORK} ABSOLUTE)
file(STRINGS ${BUILD_DIR}/CMakeCache.txt cache REGEX "^[A-Za-z_0-9]+:[A-Z]+=")
function(from_cache variable entry)
    if(NOT DEFINED ${variable})
        list(FILTER cache INCLUDE REGEX "^${entry}:[A-Z]+=")
        string(REGEX REPLACE "^[^=]*=" "" value "${cache}")
        set(${variable} "${value}" PARENT_SCOPE)
    endif()
endfunction()
from_cache(C_COMPILER CMAKE_C_COMPILER)
from_cache(LIBDIR CMAKE_INSTALL_LIBDIR)
from_cache(VERSION CMAKE_PROJECT_VERSION)
from_cache(READELF CMAKE_READELF)
if(NOT DEFINED C_FLAGS)
    from_cache(sanitize TELVO_SANITIZE)
    set(C_FLAGS "")
    if(sanitize)
        set(C_FLAGS "-fsanitize=address,undefined")
    endif()
endif()
# An empty folder of GNUInstallDirs' cache stands for its default below DATAROOTDIR.
from_cache(dataroot CMAKE_INSTALL_DATAROOTDIR)
if(NOT DEFINED SCHEMA_DIR)
    from_cache(datadir CMAKE_INSTALL_DATADIR)
    if(datadir STREQUAL "")
        set(datadir ${dataroot})
    endif()
    set(SCHEMA_DIR ${datadir}/telvo17_css/schemas)
endif()
# A build that found help2man makes the manual page and installs it.
if(NOT DEFINED MAN_PAGE)
    from_cache(help2man TELVO_HELP2MAN)
    from_cache(mandir CMAKE_INSTALL_MANDIR)
    if(mandir STREQUAL "")
        set(mandir ${dataroot}/man)
    endif()
    set(MAN_PAGE "")
    if(help2man)
        set(MAN_PAGE ${mandir}/man1/telvo-css.1)
    endif()
endif()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file include/telvo/telvo17_css.h include/telvo/telvo17_css_format.h bin/telvo-css
        ${LIBDIR}/cmake/telvo17_css/telvo17_cssConfig.cmake
        ${LIBDIR}/cmake/telvo17_css/telvo17_cssConfigVersion.cmake
        ${LIBDIR}/pkgconfig/telvo17_css.pc ${SCHEMA_DIR}/telvo-css-records.schema.json
        ${SCHEMA_DIR}/telvo-css-lint.schema.json ${SCHEMA_DIR}/telvo-css-explain.schema.json
        ${SCHEMA_DIR}/telvo-css-info.schema.json ${MAN_PAGE})
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()

# libtelvo17_css.so -> libtelvo17_css.so.1 -> libtelvo17_css.so.<version>, named by its SONAME.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
set(module ${prefix}/${LIBDIR}/libtelvo17_css.so)
foreach(link_and_target ".so=.so.${major}" ".so.${major}=.so.${VERSION}")
    string(REPLACE "=" ";" pair ${link_and_target})
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(NOT IS_SYMLINK ${prefix}/${LIBDIR}/libtelvo17_css${from})
        message(FATAL_ERROR "libtelvo17_css${from} is not a link")
    endif()
    file(READ_SYMLINK ${prefix}/${LIBDIR}/libtelvo17_css${from} target)
    if(NOT target STREQUAL "libtelvo17_css${to}")
        message(FATAL_ERROR "libtelvo17_css${from} links to ${target}, not libtelvo17_css${to}")
    endif()
endforeach()
if(IS_SYMLINK ${module}.${VERSION} OR NOT EXISTS ${module}.${VERSION})
    message(FATAL_ERROR "the install lacks the module file libtelvo17_css.so.${VERSION}")
endif()
run(${READELF} -d ${module}.${VERSION})
if(NOT run_OUT MATCHES "Library soname: \\[libtelvo17_css\\.so\\.${major}\\]")
    message(FATAL_ERROR "the module's dynamic section lacks the SONAME:\n${run_OUT}")
endif()

# The installed tool finds the installed module, and says which one it runs on.
run(${prefix}/bin/telvo-css info)
if(NOT run_OUT MATCHES "highest exchange-format version +1700")
    message(FATAL_ERROR "installed telvo-css info printed:\n${run_OUT}")
endif()
run(${prefix}/bin/telvo-css --version)
file(REAL_PATH ${module}.${VERSION} module_file)
if(NOT run_OUT STREQUAL "telvo-css ${VERSION}\nmodule: ${module_file}\n")
    message(FATAL_ERROR "installed telvo-css --version printed:\n${run_OUT}")
endif()

set(expected "versions 900 to 1700, 1 record\n")
set(host_configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_C_FLAGS=${C_FLAGS}" -DCMAKE_C_COMPILER=${C_COMPILER})
run(${host_configure} -B ${WORK}/host)
run(${CMAKE_COMMAND} --build ${WORK}/host)
run(${WORK}/host/install_host)
if(NOT run_OUT STREQUAL expected)
    message(FATAL_ERROR "the host built with find_package printed:\n${run_OUT}")
endif()
# The package's version file: the next major version is a different interface.
math(EXPR next_major "${major} + 1")
execute_process(COMMAND ${host_configure} -B ${WORK}/host-next -DWANTED_VERSION=${next_major}.0
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "version: ${VERSION}")
    message(FATAL_ERROR "find_package(telvo17_css ${next_major}.0) did not refuse ${VERSION}:\n${err}")
endif()

find_program(pkg_config pkg-config)
if(pkg_config)
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
    run(${pkg_config} --modversion telvo17_css)
    if(NOT run_OUT STREQUAL "${VERSION}\n")
        message(FATAL_ERROR "pkg-config gives the version ${run_OUT}")
    endif()
    run(${pkg_config} --cflags --libs telvo17_css)
    separate_arguments(pc_flags UNIX_COMMAND "${run_OUT}")
    separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS}")
    run(${C_COMPILER} ${c_flags} ${CMAKE_CURRENT_LIST_DIR}/host.c ${pc_flags}
        -o ${WORK}/pc_host)
    run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/${LIBDIR} ${WORK}/pc_host)
    if(NOT run_OUT STREQUAL expected)
        message(FATAL_ERROR "the host built with pkg-config printed:\n${run_OUT}")
    endif()
endif()
