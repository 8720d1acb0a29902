# A writer killed at any moment (kill -9) leaves its target whole, as it was or as a complete
# write made it, and no file beside it once the next write to that target is done; that write
# removes the temporary files killed writers left, and nothing else. POSIX only: it kills the
# tool by signal and holds files with flock.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

# A host block of 16384 styles, whose text of 10 MB export writes at its end.
write_doubled_sheet(${WORK}/big.css
    ".s { font: bold 14pt Arial; color: #202020; margin: 12pt 0 6pt; border: 1px solid gray; padding: 2pt 4pt; display: table-cell; width: 10em }\n"
    14)
execute_process(COMMAND ${RUNNER} ${TOOL} import --json big.css OUTPUT_FILE big.json
    RESULT_VARIABLE records_rc WORKING_DIRECTORY ${WORK})
expect_equal("${records_rc}" "0" "import --json of the sheet")
expect_run(host 0 pack ${WORK}/big.json -o ${WORK}/host.blk)
expect_run(whole 0 export ${WORK}/host.blk -o ${WORK}/whole.css)
file(SHA256 ${WORK}/whole.css whole_hash)

# Twenty kills spread over the time a whole run takes, the last ones while the text is written.
execute_process(COMMAND sh -c [=[
    start=$(date +%s%N)
    "$@" export host.blk -o timed.css || exit 1
    span=$((($(date +%s%N) - start) / 1000))
    i=1
    while [ $i -le 20 ]; do
        delay=$((span * i / 20))
        "$@" export host.blk -o out.css &
        sleep "$((delay / 1000000)).$(printf %06d $((delay % 1000000)))"
        kill -9 $! 2> /dev/null
        wait $!
        i=$((i + 1))
    done
    ]=] sh ${RUNNER} ${TOOL}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE kills_rc ERROR_VARIABLE kills_err)
expect_equal("${kills_rc}" "0" "the kills (${kills_err})")
file(REMOVE ${WORK}/timed.css)
if(EXISTS ${WORK}/out.css)
    file(SHA256 ${WORK}/out.css killed_hash)
    expect_equal("${killed_hash}" "${whole_hash}" "the target after the kills")
endif()
expect_run(after 0 export ${WORK}/host.blk -o ${WORK}/out.css)
# A writer killed in the instant between making its file and locking it leaves an empty file,
# which the next writes keep until it is a minute old (the rule checked below); anything else
# left beside the target is a fault. They go before the sweep below, whose leftovers are its own.
file(GLOB leftovers ${WORK}/.*)
foreach(leftover IN LISTS leftovers)
    file(SIZE ${leftover} leftover_size)
    expect_equal("${leftover_size}" "0"
        "the size of ${leftover}, beside the target after the kills and one more write")
endforeach()
if(leftovers)
    file(REMOVE ${leftovers})
endif()

# What the next write removes: temporary files of its target's pattern that no writer holds,
# an empty one only once it is a minute old (a writer locks its file just after making it).
file(WRITE ${WORK}/.out.blk.0123abcd.tmp "left by a killed writer")
file(WRITE ${WORK}/.out.blk.89efabcd.tmp "")
execute_process(COMMAND touch -d "2 minutes ago" ${WORK}/.out.blk.89efabcd.tmp)
set(kept
    .out.blk.4567abcd.tmp   # empty and new: a writer may be about to lock it
    .out.blk.0123abc.tmp    # seven digits
    .out.blk.0123ABCD.tmp   # capitals
    .out.blk.0123abcd.tmp~
    .out.blk.0123abcdtmp
    .out.bl.0123abcd.tmp    # another target's
    .ut.blk.0123abcd.tmp)
foreach(name IN LISTS kept)
    file(WRITE ${WORK}/${name} "not the tool's to remove")
endforeach()
file(WRITE ${WORK}/.out.blk.4567abcd.tmp "")
file(WRITE ${WORK}/.held.blk.0123abcd.tmp "left by a killed writer")
file(WRITE ${WORK}/.held.blk.89abcdef.tmp "written by a live writer")
list(APPEND kept .held.blk.89abcdef.tmp)
# The last one as a live writer holds its file: flock from its making to its rename.
execute_process(COMMAND sh -c [=[
    flock .held.blk.89abcdef.tmp sh -c 'while [ ! -e released ]; do sleep 0.01; done' &
    holder=$!
    while flock -n .held.blk.89abcdef.tmp true; do sleep 0.01; done
    "$@" export host.blk -o held.blk > /dev/null
    status=$?
    touch released
    wait $holder
    rm released
    exit $status
    ]=] sh ${RUNNER} ${TOOL}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE held_rc)
expect_equal("${held_rc}" "0" "a write beside a live writer's file")
expect_run(swept 0 export ${WORK}/host.blk -o ${WORK}/out.blk)
file(GLOB left RELATIVE ${WORK} ${WORK}/.*)
list(SORT left)
list(SORT kept)
expect_equal("${left}" "${kept}" "the files beside the targets after the writes")
