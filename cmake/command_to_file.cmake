# Helpers for cmake -P scripts that write the installed files whole or not at all.

# command_to_file(OUTPUT INPUT COMMAND...): runs COMMAND with INPUT as its
# standard input and its standard output into OUTPUT, leaving no half-written
# OUTPUT when it fails.
function(command_to_file output input)
    execute_process(COMMAND ${ARGN} INPUT_FILE ${input} OUTPUT_FILE ${output}.part
                    RESULT_VARIABLE status ERROR_VARIABLE message)
    if(NOT status EQUAL 0)
        file(REMOVE ${output}.part)
        list(GET ARGN 0 program)
        message(FATAL_ERROR "${program} could not turn ${input} into ${output}: ${message}")
    endif()
    file(RENAME ${output}.part ${output})
endfunction()

# gzip_file(INPUT OUTPUT): compresses as Debian wants its man pages and
# changelogs: best compression, no name or time in the header.
function(gzip_file input output)
    command_to_file(${output} ${input} gzip -9 -n -c)
endfunction()
