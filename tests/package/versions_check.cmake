# The version stands once, in project(): the changelog, written by hand, must name it in
# its newest entry, and the metainfo and the man pages that the build writes must carry it.
# Usage: cmake -DVERSION=<x.y> -DDATA=<data dir> -DBUILT=<written data dir> -DAPP_ID=<id>
#        -P versions_check.cmake
file(STRINGS ${DATA}/debian/changelog first LIMIT_COUNT 1)
if(NOT first MATCHES "^murmelwippe \\(${VERSION}-[0-9]+\\) ")
  message(SEND_ERROR "the changelog's newest entry is not ${VERSION}: ${first}")
endif()
file(READ ${BUILT}/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"")
  message(SEND_ERROR "the metainfo lists no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(SEND_ERROR "the metainfo's newest release is ${CMAKE_MATCH_1}, not ${VERSION}")
endif()
foreach(page murmelwippe.6 puzzletool.1)
  file(STRINGS ${BUILT}/man/${page} title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"Murmelwippe ${VERSION}\"")
    message(SEND_ERROR "${page} does not name Murmelwippe ${VERSION}: ${title}")
  endif()
endforeach()
