# run(<command> <argument>...), for the scripts of the host projects: runs the command, stops the
# script with its output when it fails, and leaves its standard output in run_OUT with CRLF line
# ends (a Windows program's under Wine) made LF.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN}: exit status ${rc}\n${out}\n${err}")
    endif()
    string(REPLACE "\r\n" "\n" out "${out}")
    set(run_OUT "${out}" PARENT_SCOPE)
endfunction()
