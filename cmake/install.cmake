# Installing the game the way a Linux desktop expects it (cmake --install, and the package):
#   bin/pomrit                                   the game, which finds its content relative to itself
#   share/pomrit/                                the content
#   share/applications/<id>.desktop              the menu entry
#   share/icons/hicolor/NxN/apps/<id>.png        the penguin, drawn by the game itself at build time
#   share/metainfo/<id>.metainfo.xml             what software centres show
#   share/man/man6/pomrit.6.gz                   the manual page
#   share/doc/pomrit/copyright, changelog.gz
include(GNUInstallDirs)

# The reverse of the game's web address: the one name the desktop, the icons and AppStream share.
set(POMRIT_APP_ID com.example.pomrit)
set(POMRIT_ICON_SIZES 16 22 24 32 48 64 128 256)

# The content's place relative to the binary, so that an installed tree still works once moved.
file(RELATIVE_PATH POMRIT_INSTALLED_CONTENT ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/pomrit)
target_compile_definitions(pomrit PRIVATE POMRIT_INSTALLED_CONTENT="${POMRIT_INSTALLED_CONTENT}")

set(POMRIT_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(packaging/pomrit.desktop.in ${POMRIT_DIST}/${POMRIT_APP_ID}.desktop @ONLY)
configure_file(packaging/pomrit.metainfo.xml.in ${POMRIT_DIST}/${POMRIT_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/pomrit.6.in ${POMRIT_DIST}/pomrit.6 @ONLY)
# The changelog's date in the form Debian's changelogs use, from the release date.
set(POMRIT_MAINTAINER "The Pomrit developers <pomrit@example.com>")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${POMRIT_RELEASE_DATE}
                OUTPUT_VARIABLE POMRIT_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/changelog.in ${POMRIT_DIST}/changelog @ONLY)

# The icons come from the game's own sprite, through its own painter (pomrit --icon), so they change
# when the art does. Each size is drawn at that size rather than scaled down from a large one.
set(icon_files "")
set(icon_commands "")
foreach(size IN LISTS POMRIT_ICON_SIZES)
  set(icon ${POMRIT_DIST}/icons/${size}x${size}/${POMRIT_APP_ID}.png)
  list(APPEND icon_files ${icon})
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${POMRIT_DIST}/icons/${size}x${size}
       COMMAND $<TARGET_FILE:pomrit> --content ${CMAKE_SOURCE_DIR}/content --icon ${size} ${icon})
endforeach()
add_custom_command(OUTPUT ${icon_files} ${icon_commands}
                   DEPENDS pomrit ${CMAKE_SOURCE_DIR}/content/game.json
                   COMMENT "Drawing the icons" VERBATIM)
# Debian wants the manual page and the changelog compressed, with no time stamp in the gzip header (-n)
# so that two builds give the same bytes.
find_program(POMRIT_GZIP gzip REQUIRED)
foreach(name pomrit.6 changelog)
  add_custom_command(OUTPUT ${POMRIT_DIST}/${name}.gz
                     COMMAND ${POMRIT_GZIP} -9nkf ${POMRIT_DIST}/${name}
                     DEPENDS ${POMRIT_DIST}/${name} VERBATIM)
endforeach()
add_custom_target(pomrit_dist ALL DEPENDS ${icon_files} ${POMRIT_DIST}/pomrit.6.gz ${POMRIT_DIST}/changelog.gz)

install(TARGETS pomrit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compilers' version notes, as Debian strips its own.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pomrit\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pomrit)
install(FILES ${POMRIT_DIST}/${POMRIT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${POMRIT_DIST}/${POMRIT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS POMRIT_ICON_SIZES)
  install(FILES ${POMRIT_DIST}/icons/${size}x${size}/${POMRIT_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${POMRIT_DIST}/pomrit.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${POMRIT_DIST}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pomrit)
