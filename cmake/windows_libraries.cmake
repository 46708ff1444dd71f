# The libraries the Windows build links in statically: Debian's zlib built for
# Windows, and libpng compiled here from Debian's source of the same version as
# the native build's (tools/fetch-windows-sources.sh puts it in build-windows/),
# so both builds write the same PNG files.
enable_language(C)

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

set(VQ_LIBPNG_SOURCE_DIR ${CMAKE_BINARY_DIR}/sources/libpng CACHE PATH
    "Debian's libpng source, unpacked (make windows fetches it)")
if(NOT EXISTS ${VQ_LIBPNG_SOURCE_DIR}/png.h)
    message(FATAL_ERROR "No libpng source in ${VQ_LIBPNG_SOURCE_DIR}: make windows fetches it "
                        "(./tools/fetch-windows-sources.sh ${CMAKE_BINARY_DIR}/sources)")
endif()
set(VQ_LIBPNG_CONFIG_DIR ${CMAKE_BINARY_DIR}/generated/libpng)
configure_file(${VQ_LIBPNG_SOURCE_DIR}/scripts/pnglibconf.h.prebuilt
               ${VQ_LIBPNG_CONFIG_DIR}/pnglibconf.h COPYONLY)
set(VQ_LIBPNG_SOURCES)
foreach(name png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset
             pngtrans pngwio pngwrite pngwtran pngwutil)
    list(APPEND VQ_LIBPNG_SOURCES ${VQ_LIBPNG_SOURCE_DIR}/${name}.c)
endforeach()
add_library(vq_libpng STATIC ${VQ_LIBPNG_SOURCES})
target_include_directories(vq_libpng SYSTEM PUBLIC ${VQ_LIBPNG_SOURCE_DIR} ${VQ_LIBPNG_CONFIG_DIR})
# The portable C code only: no processor-specific filters, as on every target.
target_compile_definitions(vq_libpng PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0
                                             PNG_POWERPC_VSX_OPT=0 PNG_MIPS_MSA_OPT=0)
target_compile_options(vq_libpng PRIVATE -w)
target_link_libraries(vq_libpng PUBLIC ZLIB::ZLIB)
add_library(PNG::PNG ALIAS vq_libpng)
