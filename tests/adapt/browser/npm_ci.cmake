# Installs the test's npm packages, exactly as package-lock.json gives them, into WORK. The sheet
# packages' peer dependencies (scripts and their build tools) are not needed for their CSS.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${WORK})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --ignore-scripts --legacy-peer-deps
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "npm ci failed: ${rc}")
endif()
