# The glyph table generator, built with the machine's own compiler in a build
# of its own, since everything else here is compiled for the browser.
include(ExternalProject)
set(VQ_NATIVE_TOOLS_DIR ${CMAKE_BINARY_DIR}/native-tools)
ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/native
    BINARY_DIR ${VQ_NATIVE_TOOLS_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VQ_NATIVE_TOOLS_DIR}/psf_to_cpp)
set(VQ_GLYPH_TOOL ${VQ_NATIVE_TOOLS_DIR}/psf_to_cpp)
