# The game's executable and its desktop integration.
qt_add_executable(murmelwippe main.cpp)
target_link_libraries(murmelwippe PRIVATE window)

include(GNUInstallDirs)
install(TARGETS murmelwippe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/murmelwippe.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/murmelwippe.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
