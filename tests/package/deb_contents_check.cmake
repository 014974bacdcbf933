# Checks what the two packages hold and need: the game with its desktop integration and
# without the tool, the tool on its own without Qt, and the game's dependencies on the
# Qt runtime and the font its window is drawn in.
# Usage: cmake -DDPKG_DEB=<path> -DDEBS=<folder> -DAPP_ID=<id> -P deb_contents_check.cmake
function(read_deb package)
  file(GLOB deb ${DEBS}/${package}_*.deb)
  list(LENGTH deb found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "expected one ${package}_*.deb in ${DEBS}, found ${found}")
  endif()
  execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb} COMMAND tar -t
                  OUTPUT_VARIABLE files RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list ${deb}")
  endif()
  string(REPLACE "\n" ";" files "${files}")
  foreach(field Depends Section)
    execute_process(COMMAND ${DPKG_DEB} --field ${deb} ${field} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${package}_${field} "${value}" PARENT_SCOPE)
  endforeach()
  set(${package}_files "${files}" PARENT_SCOPE)
endfunction()

function(expect_files package presence)
  foreach(path ${ARGN})
    list(FIND ${package}_files ./${path} at)
    if(presence STREQUAL "has" AND at EQUAL -1)
      message(SEND_ERROR "${package} lacks ${path}")
    elseif(presence STREQUAL "lacks" AND NOT at EQUAL -1)
      message(SEND_ERROR "${package} must not hold ${path}")
    endif()
  endforeach()
endfunction()

function(expect_field package field pattern)
  if(NOT "${${package}_${field}}" MATCHES "${pattern}")
    message(SEND_ERROR "${package}: ${field} '${${package}_${field}}' does not match ${pattern}")
  endif()
endfunction()

read_deb(murmelwippe)
read_deb(murmelwippe-tools)

expect_files(murmelwippe has
  usr/games/murmelwippe
  usr/share/applications/${APP_ID}.desktop
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/man/man6/murmelwippe.6.gz
  usr/share/doc/murmelwippe/copyright
  usr/share/doc/murmelwippe/changelog.Debian.gz
  usr/share/lintian/overrides/murmelwippe)
expect_files(murmelwippe lacks usr/bin/puzzletool usr/share/man/man1/puzzletool.1.gz)
expect_files(murmelwippe-tools has
  usr/bin/puzzletool
  usr/share/man/man1/puzzletool.1.gz
  usr/share/murmelwippe-tools/puzzles
  usr/share/doc/murmelwippe-tools/copyright
  usr/share/doc/murmelwippe-tools/changelog.Debian.gz)
expect_files(murmelwippe-tools lacks usr/games/murmelwippe)

expect_field(murmelwippe Section "^games$")
expect_field(murmelwippe Depends "(^|, )libqt6widgets6 \\(")
expect_field(murmelwippe Depends "(^|, )fonts-dejavu-core(,|$)")
expect_field(murmelwippe-tools Depends "(^|, )libstdc\\+\\+6 \\(")
if(murmelwippe-tools_Depends MATCHES "qt6")
  message(SEND_ERROR "murmelwippe-tools must not need Qt: ${murmelwippe-tools_Depends}")
endif()
