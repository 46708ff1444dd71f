# vardenquest.exe: one file that needs no DLL beyond those Windows ships. The C
# and C++ runtimes and the threads library are linked in; the manifest asks for
# UTF-8 as the program's code page (arguments, paths and messages) and for
# per-monitor DPI awareness, so the window's pixels are the screen's.
target_link_options(vardenquest PRIVATE -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)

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
set_property(SOURCE ${VQ_RESOURCES} APPEND PROPERTY
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.exe.manifest ${VQ_WINDOWS_ICON})
set_property(SOURCE ${VQ_RESOURCES} APPEND PROPERTY
    INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/resources)

# The release: a zip of the .exe, a README for Windows players and the manual as
# text, and the installer where makensis is installed (tools/windows-release.sh).
set(VQ_RELEASE_ZIP ${CMAKE_BINARY_DIR}/vardenquest-${PROJECT_VERSION}-windows.zip)
add_custom_command(
    OUTPUT ${VQ_RELEASE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VQ_SOURCE_DATE_EPOCH}
            ${CMAKE_SOURCE_DIR}/tools/windows-release.sh $<TARGET_FILE:vardenquest>
            ${PROJECT_VERSION} ${CMAKE_BINARY_DIR} ${VQ_WINDOWS_ICON}
    DEPENDS vardenquest ${VQ_WINDOWS_ICON} ${CMAKE_SOURCE_DIR}/tools/windows-release.sh
            ${CMAKE_SOURCE_DIR}/tools/pack-zip.sh
            ${CMAKE_SOURCE_DIR}/dist/windows/README.txt ${CMAKE_SOURCE_DIR}/dist/windows/installer.nsi
            ${CMAKE_SOURCE_DIR}/docs/vardenquest.6.scd
    COMMENT "Packing the Windows release")
add_custom_target(windows_release ALL DEPENDS ${VQ_RELEASE_ZIP})
