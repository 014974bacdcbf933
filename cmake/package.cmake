# Debian packages by CPack: murmelwippe (the game) and murmelwippe-tools (the puzzle tool).
# `cpack -G DEB` in the build folder, or the target `package`, writes both .deb files.
if(NOT TARGET murmelwippe)
  return()
endif()
include(GNUInstallDirs)

set(mw_data ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(mw_gz ${CMAKE_CURRENT_BINARY_DIR}/package-gz)
# The metainfo and the man pages as installed, with the project's version written in; the
# package tests read them from here.
set(MW_DATA_BUILT ${CMAKE_CURRENT_BINARY_DIR}/data)
foreach(file ${MW_APP_ID}.metainfo.xml man/murmelwippe.6 man/puzzletool.1)
  configure_file(${mw_data}/${file} ${MW_DATA_BUILT}/${file} @ONLY)
endforeach()

# Debian wants man pages and changelogs compressed at the highest level and without a
# time stamp, so that a rebuild gives the same bytes.
set(mw_gz_files)
function(mw_gzip source name)
  add_custom_command(OUTPUT ${mw_gz}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${mw_gz}/${name}
                     COMMAND gzip -9nf ${mw_gz}/${name}
                     DEPENDS ${source} VERBATIM)
  list(APPEND mw_gz_files ${mw_gz}/${name}.gz)
  set(mw_gz_files ${mw_gz_files} PARENT_SCOPE)
endfunction()
mw_gzip(${MW_DATA_BUILT}/man/murmelwippe.6 murmelwippe.6)
mw_gzip(${MW_DATA_BUILT}/man/puzzletool.1 puzzletool.1)
mw_gzip(${mw_data}/debian/changelog changelog.Debian)
add_custom_target(package_files ALL DEPENDS ${mw_gz_files})

install(FILES ${MW_DATA_BUILT}/${MW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
install(FILES ${mw_gz}/murmelwippe.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

set(mw_packages murmelwippe)
if(TARGET puzzletool)
  install(TARGETS puzzletool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  install(FILES ${mw_gz}/puzzletool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT tools)
  install(FILES game/puzzles DESTINATION ${CMAKE_INSTALL_DATADIR}/murmelwippe-tools
          COMPONENT tools)
  list(APPEND mw_packages murmelwippe-tools)
endif()

# What only a Debian package carries; a plain `cmake --install` leaves it out.
foreach(package ${mw_packages})
  if(package STREQUAL "murmelwippe")
    set(component game)
  else()
    set(component tools)
  endif()
  install(FILES ${mw_data}/debian/copyright ${mw_gz}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component}
          EXCLUDE_FROM_ALL)
  install(FILES ${mw_data}/debian/${package}.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME murmelwippe)
set(CPACK_PACKAGE_VENDOR "The Murmelwippe developers")
set(CPACK_PACKAGE_CONTACT "The Murmelwippe developers <murmelwippe@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/murmelwippe/murmelwippe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
if(TARGET puzzletool)
  list(APPEND CPACK_COMPONENTS_ALL tools)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME murmelwippe)
# The window's fonts are DejaVu Sans where Verdana is missing, which is nearly everywhere;
# the toolkit's German texts are built into the game. shlibdeps adds the libraries.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_GAME_DESCRIPTION "puzzle game: tilt balls through a walled board
Tilt the walled board up, down, left or right with the arrow keys; the ball,
or the two balls, roll until a wall, the edge or the other ball stops them.
A puzzle is solved when the balls rest on their target circles. 42 puzzles,
a move counter, free choice of the puzzle and a demonstration that replays
the stored solution. All texts of the game are German.

Kippen Sie das ummauerte Spielbrett mit den Pfeiltasten; die Kugel, oder die
beiden Kugeln, rollen, bis eine Wand, der Rand oder die andere Kugel sie
aufhält. Eine Aufgabe ist gelöst, wenn die Kugeln auf ihren Zielkreisen
liegen. 42 Aufgaben, ein Zugzähler, freie Wahl der Aufgabe und eine
Vorführung der gespeicherten Lösung.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME murmelwippe-tools)
# Not a game itself, so not in games/ and not in the section games.
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "tool to check, solve and design Murmelwippe puzzles
puzzletool proves that every stored solution of the Murmelwippe puzzle
collection is its puzzle's one and only shortest solution, lists the shortest
solutions of a puzzle and designs the walls of new puzzles, rolling the balls
by the game's own rules. It is meant for whoever maintains the collection;
playing the game does not need it. Its messages are German.

Prüft, löst und entwirft die Aufgaben von Murmelwippe.")

include(CPack)
