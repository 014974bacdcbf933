# The game's executable and its desktop integration.
qt_add_executable(murmelwippe main.cpp platform.cpp)
target_link_libraries(murmelwippe PRIVATE window)
# The window names its desktop entry, so that a desktop matches it with its menu entry.
target_compile_definitions(murmelwippe PRIVATE MW_APP_ID="${MW_APP_ID}")

include(GNUInstallDirs)
# Games go to games/ beside bin/, as the FHS and Debian ask; Debian's PATH includes both.
install(TARGETS murmelwippe RUNTIME DESTINATION games COMPONENT game)
install(FILES data/${MW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES data/${MW_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
