# Installs a browser test's npm packages, exactly as its package-lock.json gives them, into WORK.
# With LEGACY_PEER_DEPS the packages' peer dependencies are not installed (the style-sheet
# packages name their scripts' build tools, which their CSS does not need).
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${WORK})
set(flags --no-audit --no-fund --ignore-scripts)
if(LEGACY_PEER_DEPS)
    list(APPEND flags --legacy-peer-deps)
endif()
execute_process(COMMAND ${NPM} ci ${flags} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "npm ci failed: ${rc}")
endif()
