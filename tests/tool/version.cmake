# --version names the tool's version and the module the loader picked, and on Windows the
# module's file version, read from its version resource. Run with -DVERSION=<the project's
# version> besides the usual arguments.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(version 0 --version)
expect_match("${version_OUT}" "^telvo-css ${VERSION}\n" "version line")
if(EMULATOR)
    expect_match("${version_OUT}" "\nmodule: [^\n]*[\\\\/]telvo17_css\\.dll\n" "module line")
    expect_match("${version_OUT}" "\nmodule file version: ${VERSION}\\.0\n$" "file version")
else()
    expect_match("${version_OUT}" "\nmodule: /[^\n]*/libtelvo17_css\\.so\\.${VERSION}\n$"
        "module line")
endif()
