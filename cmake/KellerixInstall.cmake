# cmake --install: the program and the runner into bin, the help page and
# the shipped default calculation into share/kellerix, the desktop entry
# and its icon where desktop menus look for them, and the type of the
# parameter files (*.gvp) that the entry opens. The desktop refreshes its
# type database with update-mime-database; packages do that on install.
include(GNUInstallDirs)

install(TARGETS kellerix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/default.gvp DESTINATION ${CMAKE_INSTALL_DATADIR}/kellerix)

if(KELLERIX_BUILD_UI)
  install(TARGETS kellerix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/help.html DESTINATION ${CMAKE_INSTALL_DATADIR}/kellerix)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kellerix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kellerix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME kellerix.xml)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/icons/kellerix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
endif()
