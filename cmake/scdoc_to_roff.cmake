# cmake -DSCDOC=… -DSOURCE=… -DOUTPUT=… -DCOMPRESSED=… -DSOURCE_DATE_EPOCH=… -P scdoc_to_roff.cmake:
# turns a man page written in scdoc into roff, and into the gzip-compressed page
# that is installed, leaving no half-written page when scdoc or gzip fails. The
# page is dated SOURCE_DATE_EPOCH (scdoc's own date is the day it runs).
include(${CMAKE_CURRENT_LIST_DIR}/command_to_file.cmake)
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
command_to_file(${OUTPUT} ${SOURCE} ${SCDOC})
gzip_file(${OUTPUT} ${COMPRESSED})
