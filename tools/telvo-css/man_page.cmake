# Builds the manual page of telvo-css with help2man from the tool's own help: the overview from
# "telvo-css --help", then a section for each command from "telvo-css COMMAND --help". Run with
# -DTOOL=<the tool> -DHELP2MAN=<help2man> -DVERSION=<the project's version> -DOUTPUT=<page>.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE overview RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TOOL} --help: exit status ${rc}")
endif()
string(REGEX REPLACE ".*\nSubcommands:\n" "" listed "${overview}")
string(REGEX MATCHALL "(^|\n)  [a-z][a-z0-9-]*" commands "${listed}")

# The help is shown as it is printed: roff's escape character and control lines are escaped.
set(include "[COMMANDS]\n")
foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    execute_process(COMMAND ${TOOL} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${TOOL} ${command} --help: exit status ${rc}")
    endif()
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND include ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND include "[SEE ALSO]\nThe full reference, with the JSON schemas, is docs/telvo-css.md in the source tree; the\nJSON Schema files are installed in share/telvo17_css/schemas beside the tool's bin/.\n")
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(WRITE ${folder}/telvo-css.h2m "${include}")

execute_process(COMMAND ${HELP2MAN} --no-info --section=1
    "--name=convert style sheets through the telvo17_css filter"
    "--version-string=${VERSION}" --include=${folder}/telvo-css.h2m --output=${OUTPUT} ${TOOL}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "help2man: exit status ${rc}\n${err}")
endif()
