# vardenquest.exe: one file that needs no DLL beyond those Windows ships. The C
# and C++ runtimes and the threads library are linked in; the manifest asks for
# UTF-8 as the program's code page (arguments, paths and messages) and for
# per-monitor DPI awareness, so the window's pixels are the screen's.
target_link_options(vardenquest PRIVATE -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)
target_sources(vardenquest PRIVATE ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.rc)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.rc APPEND PROPERTY
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/vardenquest.exe.manifest)
