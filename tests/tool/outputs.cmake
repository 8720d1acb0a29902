# Every output is replaced whole or not at all: a failed command leaves an existing file byte for
# byte as it was, also through a symbolic link, and leaves no file of its own behind; a device or
# a pipe is written directly and never removed.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

expect_run(pack 0 pack ${EXAMPLES}/styles.json -o ${WORK}/styles.blk)
file(WRITE ${WORK}/slash.json "[{\"name\": \"a/b\", \"kind\": \"paragraph\"}]")
expect_run(pack_slash 0 pack ${WORK}/slash.json -o ${WORK}/slash.blk)
file(WRITE ${WORK}/no-rules.css "/* no rule */")
file(READ ${DATA}/styles.expected.css expected)
set(posix TRUE)
if(EMULATOR)
    set(posix FALSE)
endif()

# keep_file(<name>): a file with bytes of its own.
function(keep_file name)
    file(WRITE ${WORK}/${name} "precious\r\n\t")
endfunction()

function(expect_kept name what)
    file(READ ${WORK}/${name} bytes HEX)
    expect_equal("${bytes}" "70726563696f75730d0a09" "${what}: ${name}")
endfunction()

function(expect_no_leftovers what)
    file(GLOB leftovers ${WORK}/.*.tmp)
    if(leftovers)
        fail("${what} left ${leftovers}")
    endif()
endfunction()

set(targets keep.out)
if(posix)
    file(CREATE_LINK keep.out ${WORK}/link.out SYMBOLIC)
    list(APPEND targets link.out)
endif()

# code 11 | code 1 | code 10, in memory and in file mode; an import that fails; pack's input error.
set(failures
    "export|${WORK}/slash.blk|-o"
    "export|${WORK}/slash.blk|--file-mode|-o"
    "export|${DATA}/truncated-host.blk|-o"
    "export|${DATA}/truncated-host.blk|--file-mode|-o"
    "import|${WORK}/no-rules.css|-o"
    "pack|${DATA}/zero-byte.css|-o")
foreach(target IN LISTS targets)
    foreach(case IN LISTS failures)
        string(REPLACE "|" ";" arguments "${case}")
        keep_file(keep.out)
        expect_run(failed 1 ${arguments} ${WORK}/${target})
        expect_kept(keep.out "${arguments} ${target}")
        expect_no_leftovers("${arguments} ${target}")
    endforeach()
    if(posix)
        if(NOT IS_SYMLINK ${WORK}/link.out)
            fail("a failed command replaced the link")
        endif()
    endif()
endforeach()

# Success replaces the file; through a link, the file it names, and the link stays.
foreach(target IN LISTS targets)
    foreach(mode "" --file-mode)
        keep_file(keep.out)
        expect_run(done 0 export ${WORK}/styles.blk ${mode} -o ${WORK}/${target})
        file(READ ${WORK}/keep.out written)
        expect_equal("${written}" "${expected}" "export ${mode} -o ${target}")
        expect_no_leftovers("export ${mode} -o ${target}")
    endforeach()
endforeach()
if(posix)
    if(NOT IS_SYMLINK ${WORK}/link.out)
        fail("export replaced the link instead of the file it names")
    endif()
    # A link to a file that does not exist yet makes that file.
    file(CREATE_LINK made.out ${WORK}/dangling.out SYMBOLIC)
    expect_run(dangling 0 export ${WORK}/styles.blk -o ${WORK}/dangling.out)
    file(READ ${WORK}/made.out made)
    expect_equal("${made}" "${expected}" "export through a link to no file")
    # The replaced file keeps its permissions.
    file(CHMOD ${WORK}/keep.out PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
    expect_run(mode 0 import ${EXAMPLES}/sample.css -o ${WORK}/keep.out)
    execute_process(COMMAND stat -c %a ${WORK}/keep.out OUTPUT_VARIABLE permissions
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    expect_equal("${permissions}" "640" "permissions of a replaced file")

    # A name as long as the file system allows (255 bytes) is written and replaced, in memory
    # and in file mode.
    string(REPEAT "n" 251 long)
    foreach(mode "" --file-mode --file-mode "")
        expect_run(long 0 export ${WORK}/styles.blk ${mode} -o ${WORK}/${long}.css)
        file(READ ${WORK}/${long}.css written)
        expect_equal("${written}" "${expected}" "export ${mode} -o a name of 255 bytes")
        expect_no_leftovers("export ${mode} -o a name of 255 bytes")
    endforeach()
    file(REMOVE ${WORK}/${long}.css)

    # The replaced file keeps its owner and group where the process may give them; where it may
    # not give the group, the group gets no more than others had.
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(uid STREQUAL "0")
        keep_file(owned.out)
        execute_process(COMMAND chown 1234:5678 ${WORK}/owned.out)
        file(CHMOD ${WORK}/owned.out PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
        expect_run(owned 0 import ${EXAMPLES}/sample.css -o ${WORK}/owned.out)
        execute_process(COMMAND stat -c "%u:%g %a" ${WORK}/owned.out OUTPUT_VARIABLE owner
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        expect_equal("${owner}" "1234:5678 640" "owner, group and permissions of a replaced file")

        # Another user: it runs the tool only where the tool's folders let it.
        set(reachable -x ${TOOL} -a -r ${EXAMPLES}/sample.css)
        if(RUNNER)
            list(APPEND reachable -a -x ${RUNNER})
        endif()
        execute_process(COMMAND setpriv --reuid=1234 --regid=1234 --clear-groups test ${reachable}
            RESULT_VARIABLE reachable_rc)
        if(reachable_rc EQUAL 0)
            file(MAKE_DIRECTORY ${WORK}/shared)
            file(CHMOD ${WORK}/shared PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
            file(WRITE ${WORK}/shared/grouped.out "precious")
            execute_process(COMMAND chown 1234:5678 ${WORK}/shared/grouped.out)
            file(CHMOD ${WORK}/shared/grouped.out PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
                GROUP_WRITE WORLD_READ)
            execute_process(COMMAND setpriv --reuid=1234 --regid=1234 --clear-groups
                    ${RUNNER} ${TOOL} import ${EXAMPLES}/sample.css -o ${WORK}/shared/grouped.out
                OUTPUT_QUIET ERROR_VARIABLE grouped_err RESULT_VARIABLE grouped_rc)
            expect_equal("${grouped_rc}" "0" "a replace by a user outside the group (${grouped_err})")
            execute_process(COMMAND stat -c "%u:%g %a" ${WORK}/shared/grouped.out
                OUTPUT_VARIABLE grouped OUTPUT_STRIP_TRAILING_WHITESPACE)
            expect_equal("${grouped}" "1234:1234 644" "a file that could not keep its group")
        else()
            message(NOTICE "user 1234 cannot run ${TOOL}: the check of a group not kept skipped")
        endif()
    else()
        message(NOTICE "the owner checks of replaced files need root: skipped")
    endif()

    # Devices and pipes are written directly; a failure leaves them in place.
    expect_run(null 0 export ${WORK}/styles.blk -o /dev/null)
    expect_run(null_block 0 import ${EXAMPLES}/sample.css -o /dev/null)
    if(EXISTS /dev/full)
        expect_run(full 1 export ${WORK}/styles.blk -o /dev/full)
        expect_match("${full_ERR}" "cannot write /dev/full" "a full device")
    endif()
    # The filter cuts the file it wrote into at the end of the text, which a device refuses.
    expect_run(null_file_mode 1 export ${WORK}/styles.blk --file-mode -o /dev/null)
    expect_match("${null_file_mode_ERR}" "5: the output cannot take the text" "file mode on a device")
    if(NOT EXISTS /dev/null)
        fail("a failed export removed /dev/null")
    endif()
    execute_process(COMMAND mkfifo ${WORK}/pipe RESULT_VARIABLE fifo_rc)
    if(fifo_rc EQUAL 0)
        execute_process(
            COMMAND sh -c "cat \"$1\" > \"$2\" & \"$0\" export \"$3\" -o \"$1\"; status=$?; wait; exit $status"
            ${TOOL} ${WORK}/pipe ${WORK}/from-pipe.css ${WORK}/styles.blk
            RESULT_VARIABLE pipe_rc)
        expect_equal("${pipe_rc}" "0" "export into a pipe")
        file(READ ${WORK}/from-pipe.css piped)
        expect_equal("${piped}" "${expected}" "the text through the pipe")
        if(NOT EXISTS ${WORK}/pipe OR IS_DIRECTORY ${WORK}/pipe)
            fail("export replaced the pipe")
        endif()
    endif()
endif()

# A write removes what killed writers of its target left beside it, and nothing else.
keep_file(keep.out)
file(WRITE ${WORK}/.keep.out.0123abcd.tmp "left by a killed writer")
file(WRITE ${WORK}/.other.out.0123abcd.tmp "another target's")
expect_run(swept 0 export ${WORK}/styles.blk -o ${WORK}/keep.out)
file(GLOB left RELATIVE ${WORK} ${WORK}/.*.tmp)
expect_equal("${left}" ".other.out.0123abcd.tmp" "temporary files after a write")
file(REMOVE ${WORK}/.other.out.0123abcd.tmp)

# Every block of --out-dir is replaced whole.
file(MAKE_DIRECTORY ${WORK}/blocks)
file(WRITE ${WORK}/blocks/sample.blk "old")
expect_run(out_dir 0 import ${EXAMPLES}/sample.css --out-dir ${WORK}/blocks)
expect_run(dumped 0 dump ${WORK}/blocks/sample.blk)
file(GLOB leftovers ${WORK}/blocks/.*)
expect_equal("${leftovers}" "" "files left in --out-dir")
