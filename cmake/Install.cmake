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
# The Debian 12 runtime: Qt 6 with its X11/Wayland platform plugins, libjpeg, libzip and the
# fonts the seal texts are set in; the symbol faces are welcome but not required.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libjpeg62-turbo (>= 1:2.1), libzip4 (>= 1.7), libc6, libstdc++6, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-symbola, fonts-wine, shared-mime-info, desktop-file-utils")
include(CPack)
