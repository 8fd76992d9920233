# The Debian package (scripts/package.sh): what cmake/install.cmake lays out, under /usr. The script
# configures with CMAKE_INSTALL_BINDIR=games, since Debian keeps the binaries of games in /usr/games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pomrit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${POMRIT_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "The Pomrit developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The first line is the summary, the rest the long description (cpack indents it as control files want).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "escape puzzles in which a penguin goes after a fish
Pomrit (ポムリット) is a single-player escape-puzzle game in twenty short
illustrated stages. Tap things in the scene, pick some of them up into the
item bar, and drag items onto the right thing to move the puzzle on.")
# The libraries come from what the binary links (dpkg-shlibdeps); the font every text is drawn with is
# read at run time, so it is named here (the emoji are pictures in the content).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
