# vardenquest.exe: one file that needs no DLL beyond those Windows ships. The C
# and C++ runtimes and the threads library are linked in; the manifest asks for
# UTF-8 as the program's code page (arguments, paths and messages) and for
# per-monitor DPI awareness, so the window's pixels are the screen's. It is a
# Windows program (-mwindows): a double-click shows the window and no console.
# No link time is written into it, so two builds of one commit are the same bytes.
set(VQ_WINDOWS_LINK -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections
    -Wl,--no-insert-timestamp)
target_link_options(vardenquest PRIVATE ${VQ_WINDOWS_LINK} -mwindows)

# vardenquest.com: the console program a console finds first for "vardenquest",
# which runs the game with the console's streams and waits for its status
# (platform/win32/console/console_main.cpp).
add_executable(vardenquest_console platform/win32/console/console_main.cpp
    platform/win32/console/vardenquest_com.rc)
set_target_properties(vardenquest_console PROPERTIES OUTPUT_NAME vardenquest SUFFIX .com)
target_compile_definitions(vardenquest_console PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_options(vardenquest_console PRIVATE ${VQ_WINDOWS_LINK} -municode)
add_dependencies(vardenquest vardenquest_console)

# What both programs' version blocks say: the version of CHANGELOG.md, and the
# copyright line of the copyright file (its holder is the game's developer,
# cmake/identity.cmake), which the release's licence note is made from too.
set(VQ_WINDOWS_COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/resources/copyright)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${VQ_WINDOWS_COPYRIGHT_FILE} @ONLY)
file(STRINGS ${VQ_WINDOWS_COPYRIGHT_FILE} VQ_COPYRIGHT_LINE REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: *" "" VQ_COPYRIGHT_HELD "${VQ_COPYRIGHT_LINE}")
set(VQ_PUBLISHER "${VQ_DEVELOPER}")
set(VQ_COPYRIGHT "Copyright ${VQ_COPYRIGHT_HELD}")
string(REPLACE "." ";" VQ_VERSION_PARTS "${PROJECT_VERSION}.0.0.0")
list(SUBLIST VQ_VERSION_PARTS 0 4 VQ_VERSION_PARTS)
list(JOIN VQ_VERSION_PARTS "," VQ_VERSION_QUAD)
list(JOIN VQ_VERSION_PARTS "." VQ_VERSION_QUAD_DOTS)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/resources/version_numbers.h CONTENT
    "#define VQ_VERSION_QUAD ${VQ_VERSION_QUAD}\n#define VQ_VERSION_TEXT \"${PROJECT_VERSION}\"\n#define VQ_COPYRIGHT \"${VQ_COPYRIGHT}\"\n#define VQ_PUBLISHER \"${VQ_PUBLISHER}\"\n")
configure_file(${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.exe.manifest.in
    ${CMAKE_BINARY_DIR}/resources/vardenquest.exe.manifest @ONLY)

# The icon Explorer, the Start menu and the installer show: the wizard's portrait
# at every size Windows asks for, drawn by the picture tool of the native build
# (cmake/native_tools.cmake) into the folder the resource compiler searches.
set(VQ_WINDOWS_ICON ${CMAKE_BINARY_DIR}/resources/vardenquest.ico)
add_custom_command(
    OUTPUT ${VQ_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
    COMMAND ${VQ_NATIVE_GAME} picture wizard-portrait --icon ico -o ${VQ_WINDOWS_ICON}
    DEPENDS native_game ${VQ_NATIVE_GAME}
    COMMENT "Drawing the Windows icon")
set(VQ_RESOURCES ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.rc)
target_sources(vardenquest PRIVATE ${VQ_RESOURCES} ${VQ_WINDOWS_ICON})
set(VQ_ALL_RESOURCES ${VQ_RESOURCES} ${CMAKE_SOURCE_DIR}/platform/win32/console/vardenquest_com.rc)
set_property(SOURCE ${VQ_ALL_RESOURCES} APPEND PROPERTY
    OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/resources/vardenquest.exe.manifest ${VQ_WINDOWS_ICON}
    ${CMAKE_SOURCE_DIR}/platform/win32/version_info.rc ${CMAKE_BINARY_DIR}/resources/version_numbers.h)
set_property(SOURCE ${VQ_ALL_RESOURCES} APPEND PROPERTY
    INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/resources ${CMAKE_SOURCE_DIR}/platform/win32)

# The release: a zip of the .exe, a README for Windows players and the manual as
# text, and the installer where makensis is installed (tools/windows-release.sh).
set(VQ_RELEASE_ZIP ${CMAKE_BINARY_DIR}/vardenquest-${PROJECT_VERSION}-windows.zip)
add_custom_command(
    OUTPUT ${VQ_RELEASE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VQ_SOURCE_DATE_EPOCH}
            ${CMAKE_SOURCE_DIR}/tools/windows-release.sh $<TARGET_FILE:vardenquest>
            ${PROJECT_VERSION} ${CMAKE_BINARY_DIR} ${VQ_WINDOWS_ICON}
    DEPENDS vardenquest vardenquest_console ${VQ_WINDOWS_ICON} ${CMAKE_SOURCE_DIR}/tools/windows-release.sh
            ${CMAKE_SOURCE_DIR}/tools/pack-zip.sh ${VQ_WINDOWS_COPYRIGHT_FILE}
            ${CMAKE_SOURCE_DIR}/dist/windows/README.txt ${CMAKE_SOURCE_DIR}/dist/windows/installer.nsi
            ${CMAKE_SOURCE_DIR}/docs/vardenquest.6.scd
    COMMENT "Packing the Windows release")
add_custom_target(windows_release ALL DEPENDS ${VQ_RELEASE_ZIP})

# The small programs the wine tests use beside the game.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/windows/tools ${CMAKE_BINARY_DIR}/test-tools-build)
