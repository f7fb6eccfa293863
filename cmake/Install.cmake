# cmake --install: the game under a prefix, relocatable as a whole. The binary finds its
# assets at ../share/ziprun/assets from its own folder, so the prefix can move.
include(GNUInstallDirs)
install(TARGETS ziprun RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ziprun/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ziprun.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ziprun.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
