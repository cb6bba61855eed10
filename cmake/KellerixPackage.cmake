# cpack -G DEB: the installed files (cmake/KellerixInstall.cmake) as
# kellerix_<version>_<arch>.deb under /usr. The dependencies come from the
# shared libraries the programs link (dpkg-shlibdeps, from dpkg-dev);
# LibreOffice Calc, which opens the report workbooks, is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kellerix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kellerix")
set(CPACK_PACKAGE_CONTACT "Kellerix developers <kellerix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "heat loss of a basement into freezing soil")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Kellerix simulates transient three-dimensional heat conduction in the soil\n"
       "around a below-ground corner of a building, with freezing and thawing of the\n"
       "soil water, and reports the peak heat losses of the walls, the floor and\n"
       "every underground level. The package holds the window program kellerix and\n"
       "the headless runner kellerix-cli (single calculations, studies, parameter\n"
       "sweeps, grid convergence).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libreoffice-calc)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS parallel)
include(CPack)
