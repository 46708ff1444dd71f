# cmake -DFOLDER=… -DFILES=a;b;… -DTEMPLATE=sw.js.in -DOUT=sw.js -P write_worker.cmake:
# writes the page's service worker, its cache named after the hash of the
# files it keeps, so every build that changes a file gets a cache of its own.
set(hashes "")
set(quoted "'./'")
foreach(file ${FILES})
    if(NOT EXISTS ${FOLDER}/${file})
        message(FATAL_ERROR "The page has no ${file} in ${FOLDER}")
    endif()
    file(SHA256 ${FOLDER}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VQ_PAGE_VERSION)
set(VQ_PAGE_FILES ${quoted})
configure_file(${TEMPLATE} ${OUT}.part @ONLY)
file(RENAME ${OUT}.part ${OUT})
