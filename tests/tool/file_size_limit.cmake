# Under a file-size limit (ulimit -f, 512-byte blocks in sh), a file-mode export whose text
# crosses it fails with 5; the tool lives to say so and to exit with 1, whatever the default
# action of SIGXFSZ would do to it. Native build only: the limit is the Linux module's matter.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(pack 0 pack ${EXAMPLES}/styles.json -o ${WORK}/styles.blk)
expect_run(whole 0 export ${WORK}/styles.blk)
string(LENGTH "${whole_OUT}" text_length)
if(text_length LESS_EQUAL 512)
    fail("the example text (${text_length} bytes) must cross the limit of 512 bytes")
endif()

execute_process(COMMAND sh -c "ulimit -f 1 && exec \"$0\" \"$@\"" ${TOOL}
        export ${WORK}/styles.blk --file-mode -o ${WORK}/limited.css
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
expect_equal("${rc}" "1" "exit status of the export under the limit (stderr: ${err})")
expect_match("${err}" "limited\\.css|styles\\.blk" "the failure names its file")
expect_match("${err}" "5: the output cannot take the text" "the failure gives code 5")

# With the signal ignored, the export fails with 5 as well, and an existing target keeps its
# bytes, with no file of the tool's left beside it.
file(WRITE ${WORK}/keep.out "precious\r\n\t")
execute_process(COMMAND sh -c "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""
    ${TOOL} export ${WORK}/styles.blk --file-mode -o ${WORK}/keep.out
    ERROR_VARIABLE limit_err RESULT_VARIABLE limit_rc)
expect_equal("${limit_rc}" "1" "export past the file-size limit")
expect_match("${limit_err}" "styles\\.blk: 5: the output cannot take the text" "code 5")
file(READ ${WORK}/keep.out kept HEX)
expect_equal("${kept}" "70726563696f75730d0a09" "file mode past the file-size limit: keep.out")
file(GLOB leftovers ${WORK}/.*.tmp)
if(leftovers)
    fail("file mode past the file-size limit left ${leftovers}")
endif()

# The tool's own writes fail the same way: the command says so, and an existing target stays as
# it was, with nothing left beside it.
file(WRITE ${WORK}/kept.css "precious\n")
execute_process(COMMAND sh -c "ulimit -f 1 && exec \"$0\" \"$@\"" ${TOOL}
        export ${WORK}/styles.blk -o ${WORK}/kept.css
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc WORKING_DIRECTORY ${WORK})
expect_equal("${rc}" "1" "exit status of the memory-mode export under the limit (stderr: ${err})")
expect_match("${err}" "kept\\.css" "the failure names its file")
file(READ ${WORK}/kept.css kept)
expect_equal("${kept}" "precious\n" "the existing target")
file(GLOB left ${WORK}/.kept.css*)
expect_equal("${left}" "" "no file beside the target")
