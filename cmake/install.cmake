# The game as a desktop game: the binary among the games, a desktop entry, icons
# drawn from the wizard's portrait by the picture tool, AppStream metainfo, the
# man page, and the changelog, copyright and player's notes beside them;
# `cpack -G DEB` makes a .deb of them.
option(VQ_DESKTOP_FILES "Make and install the desktop entry, icons, metainfo and man page" ON)
# The icons and the screenshot are drawn by the game's own binary as it builds.
if(NOT VQ_DESKTOP_FILES OR CMAKE_CROSSCOMPILING)
    return()
endif()
include(GNUInstallDirs)

set(VQ_DIST_SOURCE ${CMAKE_SOURCE_DIR}/dist)
set(VQ_DIST_BUILD ${CMAKE_BINARY_DIR}/dist)
set(VQ_ICON_PICTURE wizard-portrait)
set(VQ_ICON_SIZES 16 22 24 32 48 64 128 256)

# The man page, from its scdoc source; the compressed one is installed.
find_program(VQ_SCDOC scdoc REQUIRED)
set(VQ_MAN_PAGE ${VQ_DIST_BUILD}/vardenquest.6)
add_custom_command(
    OUTPUT ${VQ_MAN_PAGE} ${VQ_MAN_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_DIST_BUILD}
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${VQ_SCDOC} -DSOURCE=${CMAKE_SOURCE_DIR}/docs/vardenquest.6.scd
            -DOUTPUT=${VQ_MAN_PAGE} -DCOMPRESSED=${VQ_MAN_PAGE}.gz -DSOURCE_DATE_EPOCH=${VQ_SOURCE_DATE_EPOCH}
            -P ${CMAKE_SOURCE_DIR}/cmake/scdoc_to_roff.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/vardenquest.6.scd ${CMAKE_SOURCE_DIR}/cmake/scdoc_to_roff.cmake
            ${CMAKE_SOURCE_DIR}/cmake/command_to_file.cmake
    COMMENT "Writing the man page")

# The Debian changelog, from CHANGELOG.md.
set(VQ_DEBIAN_CHANGELOG ${VQ_DIST_BUILD}/changelog.gz)
add_custom_command(
    OUTPUT ${VQ_DEBIAN_CHANGELOG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_DIST_BUILD}
    COMMAND ${CMAKE_COMMAND} -DCHANGES=${VQ_CHANGELOG} -DPACKAGE=${PROJECT_NAME}
            -DMAINTAINER=${VQ_MAINTAINER} -DOUTPUT=${VQ_DEBIAN_CHANGELOG}
            -P ${CMAKE_SOURCE_DIR}/cmake/debian_changelog.cmake
    DEPENDS ${VQ_CHANGELOG} ${CMAKE_SOURCE_DIR}/cmake/debian_changelog.cmake
            ${CMAKE_SOURCE_DIR}/cmake/command_to_file.cmake
    COMMENT "Writing the Debian changelog"
    VERBATIM)

# The icons, each size drawn from the picture, and one scalable.
set(VQ_ICON_FILES)
foreach(size ${VQ_ICON_SIZES})
    set(folder ${VQ_DIST_BUILD}/icons/${size}x${size}/apps)
    add_custom_command(
        OUTPUT ${folder}/${VQ_APP_ID}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND vardenquest picture ${VQ_ICON_PICTURE} --icon ${size} -o ${folder}/${VQ_APP_ID}.png
        DEPENDS vardenquest
        COMMENT "Drawing the ${size} x ${size} icon")
    list(APPEND VQ_ICON_FILES ${folder}/${VQ_APP_ID}.png)
    install(FILES ${folder}/${VQ_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(VQ_SCALABLE_ICON ${VQ_DIST_BUILD}/icons/scalable/apps/${VQ_APP_ID}.svg)
add_custom_command(
    OUTPUT ${VQ_SCALABLE_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_DIST_BUILD}/icons/scalable/apps
    COMMAND vardenquest picture ${VQ_ICON_PICTURE} --icon svg -o ${VQ_SCALABLE_ICON}
    DEPENDS vardenquest
    COMMENT "Drawing the scalable icon")

# The screenshot of the metainfo, played by the headless host. It is not
# installed: the metainfo points at the copy published on the game's site.
set(VQ_SCREENSHOT_NAME old-forest.png)
set(VQ_SCREENSHOT_WIDTH 640)
set(VQ_SCREENSHOT_HEIGHT 480)
set(VQ_SCREENSHOT ${VQ_DIST_BUILD}/screenshots/${VQ_SCREENSHOT_NAME})
add_custom_command(
    OUTPUT ${VQ_SCREENSHOT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_DIST_BUILD}/screenshots
    COMMAND vardenquest --headless --level 2 --pace 0 --script ${VQ_DIST_SOURCE}/screenshot.vqs
            --out ${VQ_DIST_BUILD}/screenshots
    DEPENDS vardenquest ${VQ_DIST_SOURCE}/screenshot.vqs
    COMMENT "Taking the screenshot")
set(VQ_METAINFO ${VQ_DIST_BUILD}/${VQ_APP_ID}.metainfo.xml)
configure_file(${VQ_DIST_SOURCE}/vardenquest.metainfo.xml.in ${VQ_METAINFO} @ONLY)
set(VQ_DESKTOP_ENTRY ${VQ_DIST_BUILD}/${VQ_APP_ID}.desktop)
configure_file(${VQ_DIST_SOURCE}/vardenquest.desktop.in ${VQ_DESKTOP_ENTRY} @ONLY)
set(VQ_COPYRIGHT ${VQ_DIST_BUILD}/copyright)
configure_file(${VQ_DIST_SOURCE}/copyright.in ${VQ_COPYRIGHT} @ONLY)

add_custom_target(desktop_files ALL
    DEPENDS ${VQ_MAN_PAGE} ${VQ_ICON_FILES} ${VQ_SCALABLE_ICON} ${VQ_SCREENSHOT}
            ${VQ_DEBIAN_CHANGELOG})

# Where the game goes is chosen as the install runs, since `cmake --install
# --prefix` may name another prefix than the configure did: Debian keeps games
# in /usr/games, which is on every user's PATH; under any other prefix
# (/usr/local, ~/.local) the game goes to that prefix's bin/, where its users
# look. Both are one folder below the prefix, beside libexec/, where the game
# finds its window program.
install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/*$\")
        set(VQ_PROGRAM_DIR games)
    else()
        set(VQ_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
    endif()")
install(TARGETS vardenquest RUNTIME DESTINATION \${VQ_PROGRAM_DIR})
# The game hands every window over to this program (docs/architecture.md).
install(TARGETS vardenquest-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vardenquest)
# Stripped as Debian strips its own packages' programs (dh_strip): the
# compiler's version notes go too.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program \${VQ_PROGRAM_DIR}/vardenquest ${CMAKE_INSTALL_LIBEXECDIR}/vardenquest/vardenquest-window)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\"
                            RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR \"Could not strip the notes from \${program}\")
            endif()
        endforeach()
    endif()")
# The desktop entry starts the game by its full path, which is known only when
# installing (cmake --install --prefix, or the .deb's /usr): a desktop's own
# PATH need not hold a user's ~/.local/bin.
set(VQ_INSTALLED_DESKTOP ${VQ_DIST_BUILD}/installed/${VQ_APP_ID}.desktop)
install(CODE "
    file(READ \"${VQ_DESKTOP_ENTRY}\" entry)
    string(REGEX REPLACE \"\nExec=vardenquest\" \"\nExec=\${CMAKE_INSTALL_PREFIX}/\${VQ_PROGRAM_DIR}/vardenquest\"
           entry \"\${entry}\")
    file(WRITE \"${VQ_INSTALLED_DESKTOP}\" \"\${entry}\")")
install(FILES ${VQ_INSTALLED_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VQ_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VQ_SCALABLE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${VQ_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VQ_DEBIAN_CHANGELOG} ${VQ_COPYRIGHT}
              ${CMAKE_SOURCE_DIR}/docs/fidelity.md ${CMAKE_SOURCE_DIR}/docs/demos.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian reports that is so on purpose, where lintian looks for it: in
# the .deb alone, since lintian reads no install but a package's.
install(FILES ${VQ_DIST_SOURCE}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${PROJECT_NAME} COMPONENT lintian EXCLUDE_FROM_ALL)

# The .deb: its dependencies are the shared libraries the binary links, found
# by dpkg-shlibdeps, not a list typed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vardenquest)
set(CPACK_PACKAGE_VENDOR ${VQ_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${VQ_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small graphics adventure: five items, then the monster")
# One paragraph, its lines joined by newlines (a list would join them with ";").
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A faithful re-creation of a small DOS graphics adventure. The hero walks five"
    "levels collecting five items before meeting each level's monster; pictures are"
    "drawn from a pen-plotter command language and tunes played on a square wave.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VQ_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Everything make install installs, and the lintian overrides.
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${CMAKE_BINARY_DIR} ${PROJECT_NAME} ALL /
    ${CMAKE_BINARY_DIR} ${PROJECT_NAME} lintian /)
# Every time in the package is SOURCE_DATE_EPOCH: the one cpack is given, else
# the build's (cmake/version.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-source-date.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${VQ_SOURCE_DATE_EPOCH})
endif()
")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
