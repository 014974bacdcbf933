# The game's executable and its desktop integration.
qt_add_executable(murmelwippe main.cpp)
target_link_libraries(murmelwippe PRIVATE window)

include(GNUInstallDirs)
# Games go to games/ beside bin/, as the FHS and Debian ask; Debian's PATH includes both.
install(TARGETS murmelwippe RUNTIME DESTINATION games COMPONENT game)
install(FILES data/io.github.murmelwippe.Murmelwippe.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES data/io.github.murmelwippe.Murmelwippe.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
