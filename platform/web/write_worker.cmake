# cmake -DFOLDER=… -DFILES=a;b;… -DTEMPLATE=sw.js.in -DOUT=sw.js -P write_worker.cmake:
# writes the page's service worker: the files it keeps, each with the first half
# of its SHA-256,
# and its cache named after them all, so every build that changes a file gets a
# cache of its own.
set(hashes "")
set(listed "")
foreach(file ${FILES})
    if(NOT EXISTS ${FOLDER}/${file})
        message(FATAL_ERROR "The page has no ${file} in ${FOLDER}")
    endif()
    file(SHA256 ${FOLDER}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    # Half the digest is ample to tell this build's file from another's.
    string(SUBSTRING ${hash} 0 32 hash)
    # The page is asked for by its folder's address as well as by its name.
    if(file STREQUAL "index.html")
        string(APPEND listed "\n  ['./', '${hash}'],")
    endif()
    string(APPEND listed "\n  ['${file}', '${hash}'],")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VQ_PAGE_VERSION)
set(VQ_PAGE_FILES "${listed}\n")
configure_file(${TEMPLATE} ${OUT}.part @ONLY)
file(RENAME ${OUT}.part ${OUT})
