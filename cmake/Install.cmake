# `cmake --install` and `make package`: the two programs, the user guide, the menu entry, the
# icon, the design file type and the manual pages; CPack makes a Debian package of the same tree.
include(GNUInstallDirs)

set(VELUNOR_DIST ${PROJECT_SOURCE_DIR}/dist/linux)
install(TARGETS velunor velunor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# "Документация" finds the guide at <prefix>/share/doc/velunor (see MainWindow::documentationPath).
install(FILES ${PROJECT_SOURCE_DIR}/docs/documentation.htm DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velunor)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velunor)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velunor RENAME copyright)
install(FILES ${VELUNOR_DIST}/velunor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELUNOR_DIST}/velunor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${VELUNOR_DIST}/velunor-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME velunor.xml)
install(FILES ${VELUNOR_DIST}/velunor.1 ${VELUNOR_DIST}/velunor-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velunor)
set(CPACK_PACKAGE_VENDOR "Velunor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Designer of organisation seals and stamps")
set(CPACK_PACKAGE_DESCRIPTION "Designs round, oval, rectangular and free-form seals and stamps with ring and centre text, pictures and frames, renders them to a picture, retouches, prints and exports them.")
set(CPACK_PACKAGE_CONTACT "Velunor developers <velunor@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Debian 12 runtime. The shared libraries the two programs link come from dpkg-shlibdeps at
# package time, so the list follows the build; what the programs load or read at run time is
# named here unless a linked library's package brings it (the X11 platform plugin and the JPEG
# reader come with libqt6gui6, the SVG plugins with libqt6svg6): the Russian texts of Qt's own
# dialogs and the faces the seal texts are set in; scripts/check-install checks the lot. TIFF
# export, the symbol faces and the desktop's helpers are welcome but not required: the program
# says when TIFF is missing and draws symbols with stand-in faces.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-image-formats-plugins, qt6-wayland, fonts-symbola, fonts-wine, shared-mime-info, desktop-file-utils, hicolor-icon-theme, xdg-utils")
include(CPack)
