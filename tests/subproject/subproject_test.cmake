# Builds the host project of this folder with telvo17_css as its subproject and runs it. Run with
# -DWAY=<add_subdirectory|fetch_content> -DSOURCE_DIR=<the source tree> -DWORK=<a scratch folder>
# -DGENERATOR=<generator> -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DBUILD_TYPE=<build type>
# -DWARNINGS_AS_ERRORS=<ON|OFF>.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../install/run.cmake)

if(WAY STREQUAL "add_subdirectory")
    set(source ${SOURCE_DIR})
else()
    # The archive holds what a release of the sources holds: no build trees, no version control.
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
    list(FILTER files EXCLUDE REGEX "^(build|\\.git|\\.cache)(/|$)")
    list(TRANSFORM files PREPEND telvo17_css/)
    file(MAKE_DIRECTORY ${WORK})
    file(CREATE_LINK ${SOURCE_DIR} ${WORK}/telvo17_css SYMBOLIC)
    set(source ${WORK}/telvo17_css.tar.gz)
    run(${CMAKE_COMMAND} -E chdir ${WORK} ${CMAKE_COMMAND} -E tar czf ${source} -- ${files})
endif()

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}/host -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DTELVO_WARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS}
    -DWAY=${WAY} -DTELVO_SOURCE=${source})
run(${CMAKE_COMMAND} --build ${WORK}/host)
run(${WORK}/host/subproject_host)
if(NOT run_OUT STREQUAL "versions 900 to 1700, 1 record\n")
    message(FATAL_ERROR "the host built with ${WAY} printed:\n${run_OUT}")
endif()
