# vardenquest.exe: one file that needs no DLL beyond those Windows ships. The C
# and C++ runtimes and the threads library are linked in; the manifest asks for
# UTF-8 as the program's code page (arguments, paths and messages) and for
# per-monitor DPI awareness, so the window's pixels are the screen's.
target_link_options(vardenquest PRIVATE -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)
target_sources(vardenquest PRIVATE ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.rc)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.rc APPEND PROPERTY
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.exe.manifest)

# The release: a zip of the .exe, a README for Windows players and the manual as
# text, and the installer where makensis is installed (tools/windows-release.sh).
set(VQ_RELEASE_ZIP ${CMAKE_BINARY_DIR}/vardenquest-${PROJECT_VERSION}-windows.zip)
add_custom_command(
    OUTPUT ${VQ_RELEASE_ZIP}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/windows-release.sh $<TARGET_FILE:vardenquest>
            ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}
    DEPENDS vardenquest ${CMAKE_SOURCE_DIR}/tools/windows-release.sh
            ${CMAKE_SOURCE_DIR}/dist/windows/README.txt ${CMAKE_SOURCE_DIR}/dist/windows/installer.nsi
            ${CMAKE_SOURCE_DIR}/docs/vardenquest.6.scd
    COMMENT "Packing the Windows release")
add_custom_target(windows_release ALL DEPENDS ${VQ_RELEASE_ZIP})
