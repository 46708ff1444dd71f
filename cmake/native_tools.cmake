# The glyph table generator, built with the machine's own compiler in a build
# of its own, since everything else here is compiled for the browser or Windows.
include(ExternalProject)
set(VQ_NATIVE_TOOLS_DIR ${CMAKE_BINARY_DIR}/native-tools)
ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/native
    BINARY_DIR ${VQ_NATIVE_TOOLS_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VQ_NATIVE_TOOLS_DIR}/psf_to_cpp)
set(VQ_GLYPH_TOOL ${VQ_NATIVE_TOOLS_DIR}/psf_to_cpp)

# The Windows build's icon is the picture tool's, as the Linux build's icons
# are: drawn by the game's own headless program built for this machine, in a
# build of its own beside this one. It is built every time (a build with
# nothing new is quick), so a changed picture gives a new icon.
if(WIN32)
    set(VQ_NATIVE_GAME_DIR ${CMAKE_BINARY_DIR}/native-game)
    ExternalProject_Add(native_game
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${VQ_NATIVE_GAME_DIR}
        # -O2 as the default build: GCC 12's -O3 warns of its own string copies.
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DVQ_WINDOW=OFF
                   -DVQ_CONSOLEFONTS_DIR=${VQ_CONSOLEFONTS_DIR}
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target vardenquest
        BUILD_ALWAYS TRUE
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${VQ_NATIVE_GAME_DIR}/vardenquest)
    set(VQ_NATIVE_GAME ${VQ_NATIVE_GAME_DIR}/vardenquest)
endif()
