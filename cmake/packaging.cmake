# What `cmake --install` puts where, and the Debian package CPack makes of it:
#   bin/bilgiyolu, bin/bilgiyolu-server     the game and its web service
#   bin/bilgiyolu-play                      the desktop's launcher: the game with a local service
#   share/bilgiyolu/content, .../assets     the scenes and data, and the generated art and sound,
#                                           which the installed game finds beside its binary
#   share/applications, share/icons         the desktop's menu entry and its icon
include(GNUInstallDirs)
set(BILGIYOLU_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/bilgiyolu)

install(TARGETS bilgiyolu bilgiyolu-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/bilgiyolu-play DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/tools/local-server.sh DESTINATION ${BILGIYOLU_SHARE_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${BILGIYOLU_SHARE_DIR}/content)
# The contact sheets under preview/ are for the artist's eye and the build's stamps for the build;
# the icons go to the desktop's theme instead.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${BILGIYOLU_SHARE_DIR}/assets
        REGEX "/assets/(preview|icons)$" EXCLUDE
        PATTERN "*.stamp" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bilgiyolu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bilgiyolu)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Bilgi Yolu")
set(CPACK_PACKAGE_CONTACT "Bilgi Yolu <bilgiyolu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "educational platform game for children (in Turkish)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Style a character, pick a level from 1 to 8, walk, jump and climb through eight level points,\n collect stars and hearts, and answer exams at the exam stations. Scores are kept on the device\n and on a score board served by the game's own web service (bilgiyolu-server).")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps, which reads the binaries; the fonts are opened by path
# and the launcher asks the local service whether it answers with curl, which no binary shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji, curl")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
include(CPack)

# Builds the package and looks inside (tests/package/package_test.sh). Not in sanitizer builds:
# their binaries need the sanitizers' run-time, which no player's machine has.
if(NOT BILGIYOLU_SANITIZE)
  add_test(NAME package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package PROPERTIES TIMEOUT 600 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
