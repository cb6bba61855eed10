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

# The copyright and the changelog where Debian keeps them (a package
# without a Debian revision is native: its changelog is changelog.gz), the
# changelog dated by SOURCE_DATE_EPOCH when it is set (the same bytes for
# the same source), compressed like the manual page.
string(TIMESTAMP KELLERIX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
set(KELLERIX_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${KELLERIX_CHANGELOG}
                   COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog > ${KELLERIX_CHANGELOG}
                   DEPENDS ${PROJECT_BINARY_DIR}/changelog VERBATIM)
add_custom_target(kellerix_changelog ALL DEPENDS ${KELLERIX_CHANGELOG})
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${KELLERIX_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kellerix)

if(KELLERIX_BUILD_UI)
  install(TARGETS kellerix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${PROJECT_SOURCE_DIR}/data/kellerix.1.in ${PROJECT_BINARY_DIR}/kellerix.1 @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/kellerix.1.gz
                     COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/kellerix.1 > ${PROJECT_BINARY_DIR}/kellerix.1.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/kellerix.1 VERBATIM)
  add_custom_target(kellerix_window_manpage ALL DEPENDS ${PROJECT_BINARY_DIR}/kellerix.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/kellerix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/help.html ${PROJECT_SOURCE_DIR}/data/help_en.html
          DESTINATION ${CMAKE_INSTALL_DATADIR}/kellerix)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kellerix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/icons/kellerix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kellerix.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()
