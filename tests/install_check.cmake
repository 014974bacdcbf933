# Installs the build into a scratch prefix and checks that the game, its desktop entry,
# icon, metainfo and man page arrive where desktops and man look for them, that the
# entry names the installed icon, and that what only a Debian package carries stays out.
# Usage: cmake -DBUILD=<build dir> -DPREFIX=<scratch dir> -DAPP_ID=<id> -P install_check.cmake
if(NOT APP_ID)
  message(FATAL_ERROR "APP_ID is not set")
endif()
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path games/murmelwippe share/applications/${APP_ID}.desktop
             share/icons/hicolor/scalable/apps/${APP_ID}.svg share/metainfo/${APP_ID}.metainfo.xml
             share/man/man6/murmelwippe.6.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(path share/doc/murmelwippe/copyright share/lintian)
  if(EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "installed outside a package: ${path}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop entry)
foreach(line "Exec=murmelwippe" "Icon=${APP_ID}" "Type=Application")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
