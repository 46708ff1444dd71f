# cmake -DSCDOC=… -DSOURCE=… -DOUTPUT=… -DCOMPRESSED=… -P scdoc_to_roff.cmake: turns a
# man page written in scdoc into roff, and into the gzip-compressed page that is
# installed, leaving no half-written page when scdoc or gzip fails.
include(${CMAKE_CURRENT_LIST_DIR}/command_to_file.cmake)
command_to_file(${OUTPUT} ${SOURCE} ${SCDOC})
gzip_file(${OUTPUT} ${COMPRESSED})
