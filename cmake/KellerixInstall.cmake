# cmake --install: the program and the runner into bin, the help pages and
# the shipped default calculation into share/kellerix, the runner's manual
# page, the desktop entry, its icon and the parameter files' MIME type
# where desktops look for them.
include(GNUInstallDirs)

install(TARGETS kellerix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/default.gvp DESTINATION ${CMAKE_INSTALL_DATADIR}/kellerix)

# The manual page carries the project's version; installed compressed, -n
# keeps the date out, so the same page gives the same bytes.
configure_file(${PROJECT_SOURCE_DIR}/data/kellerix-cli.1.in ${PROJECT_BINARY_DIR}/kellerix-cli.1 @ONLY)
set(KELLERIX_MANPAGE ${PROJECT_BINARY_DIR}/kellerix-cli.1.gz)
add_custom_command(OUTPUT ${KELLERIX_MANPAGE}
                   COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/kellerix-cli.1 > ${KELLERIX_MANPAGE}
                   DEPENDS ${PROJECT_BINARY_DIR}/kellerix-cli.1 VERBATIM)
add_custom_target(kellerix_manpage ALL DEPENDS ${KELLERIX_MANPAGE})
install(FILES ${KELLERIX_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(KELLERIX_BUILD_UI)
  install(TARGETS kellerix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/help.html ${PROJECT_SOURCE_DIR}/data/help_en.html
          DESTINATION ${CMAKE_INSTALL_DATADIR}/kellerix)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kellerix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/icons/kellerix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kellerix.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()
