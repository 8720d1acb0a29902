# Installs the build tree into a folder of its own, then builds and runs a host project against
# it twice: through find_package and through pkg-config. Run with -DBUILD_DIR=<the build tree>
# -DWORK=<a scratch folder> -DC_COMPILER=<cc> -DC_FLAGS=<flags the module's build needs>.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN}: exit status ${rc}\n${out}\n${err}")
    endif()
    set(run_OUT "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
include(${BUILD_DIR}/install-layout.cmake)
foreach(file include/telvo/telvo17_css.h include/telvo/telvo17_css_format.h ${LIBDIR}/libtelvo17_css.so bin/telvo-css
        ${LIBDIR}/cmake/telvo17_css/telvo17_cssConfig.cmake
        ${LIBDIR}/cmake/telvo17_css/telvo17_cssConfigVersion.cmake
        ${LIBDIR}/pkgconfig/telvo17_css.pc bin/telvo-css-records.schema.json
        bin/telvo-css-lint.schema.json bin/telvo-css-explain.schema.json
        bin/telvo-css-info.schema.json ${MAN_PAGE})
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()

# The installed tool finds the installed module.
run(${prefix}/bin/telvo-css info)
if(NOT run_OUT MATCHES "highest exchange-format version +1700")
    message(FATAL_ERROR "installed telvo-css info printed:\n${run_OUT}")
endif()

set(expected "versions 900 to 1700, 1 record\n")
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}/host -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_C_FLAGS=${C_FLAGS}" -DCMAKE_C_COMPILER=${C_COMPILER})
run(${CMAKE_COMMAND} --build ${WORK}/host)
run(${WORK}/host/install_host)
if(NOT run_OUT STREQUAL expected)
    message(FATAL_ERROR "the host built with find_package printed:\n${run_OUT}")
endif()

find_program(pkg_config pkg-config)
if(pkg_config)
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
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
