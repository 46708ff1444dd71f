# cmake -DSCDOC=… -DSOURCE=… -DOUTPUT=… -P scdoc_to_roff.cmake: turns a man page
# written in scdoc into roff, leaving no half-written page when scdoc fails.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${OUTPUT}.part
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "scdoc could not read ${SOURCE}: ${message}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
