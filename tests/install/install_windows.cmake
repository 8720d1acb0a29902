# Installs a Windows build into a folder of its own, checks that it holds the DLL of the build's
# format, its import library, the header and telvo-css.exe, then builds a host against the
# installed import library and runs it under Wine. Run with -DBUILD_DIR=<the build tree>
# -DWORK=<a scratch folder> -DC_COMPILER=<the cross C compiler> -DEMULATOR=<wine-run.sh>
# -DOBJDUMP=<objdump> -DFORMAT=<pei-i386|pei-x86-64>.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file bin/telvo17_css.dll bin/telvo-css.exe lib/libtelvo17_css.dll.a
        include/telvo/telvo17_css.h)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()
run(${OBJDUMP} -f ${prefix}/bin/telvo17_css.dll)
if(NOT run_OUT MATCHES "file format ${FORMAT}\n")
    message(FATAL_ERROR "the installed DLL is not of the format ${FORMAT}:\n${run_OUT}")
endif()

# Beside the DLL, so that the host finds it.
run(${C_COMPILER} ${CMAKE_CURRENT_LIST_DIR}/host.c -I${prefix}/include -L${prefix}/lib
    -ltelvo17_css -static-libgcc -o ${prefix}/bin/install_host.exe)
run(${EMULATOR} ${prefix}/bin/install_host.exe)
if(NOT run_OUT STREQUAL "versions 900 to 1700, 1 record\n")
    message(FATAL_ERROR "the host built against the install printed:\n${run_OUT}")
endif()
