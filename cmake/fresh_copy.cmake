# For the scripts that hold a checked-in generated file against what its generator makes now.
# Writes `wanted`, the text the checked-in `path` should hold, to a file of the same name in
# `work`, and sets `fresh_var` to that file and `difference_var` to `diff -u` of the two (empty
# without diff).
function(telvo_fresh_copy path wanted work fresh_var difference_var)
    get_filename_component(file_name ${path} NAME)
    set(fresh ${work}/${file_name})
    file(WRITE ${fresh} "${wanted}")
    find_program(DIFF diff)
    set(difference "")
    if(DIFF)
        execute_process(COMMAND ${DIFF} -u ${path} ${fresh} OUTPUT_VARIABLE difference)
    endif()
    set(${fresh_var} ${fresh} PARENT_SCOPE)
    set(${difference_var} "${difference}" PARENT_SCOPE)
endfunction()
