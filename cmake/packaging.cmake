# What `cmake --install` puts where, and the Debian package CPack makes of it:
#   bin/bilgiyolu, bin/bilgiyolu-server     the game and its web service
#   bin/bilgiyolu-play                      the desktop's launcher: the game with a local service
#   share/bilgiyolu/content, .../assets     the scenes and data, and the generated art and sound,
#                                           which the installed game finds beside its binary
#   share/applications, share/icons         the desktop's menu entry and its icon
#   share/metainfo                          what software centres list
#   share/man/man1, share/doc/bilgiyolu     a manual page per program, the copyright and changelog
include(GNUInstallDirs)

# Who answers for the package, and where it lives on the web: set these for a release (a school's
# own build may keep them). The metainfo's screenshots are fetched from HOMEPAGE/screenshots/.
set(BILGIYOLU_MAINTAINER "Bilgi Yolu <gelistirici@bilgiyolu.example>" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")
set(BILGIYOLU_HOMEPAGE "https://bilgiyolu.example" CACHE STRING "The game's home page")
set(BILGIYOLU_APPSTREAM_ID "org.bilgiyolu.bilgiyolu" CACHE STRING "The software centres' id of the game")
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

set(BILGIYOLU_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/bilgiyolu.metainfo.xml
               ${BILGIYOLU_PACKAGING_OUT}/${BILGIYOLU_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${BILGIYOLU_PACKAGING_OUT}/${BILGIYOLU_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the changelog and the manual pages gzip-compressed without a timestamp.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${BILGIYOLU_PACKAGING_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${BILGIYOLU_PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nkf ${BILGIYOLU_PACKAGING_OUT}/changelog
  DEPENDS ${BILGIYOLU_PACKAGING_OUT}/changelog
  VERBATIM)
# Each manual page is the program's own --help, so the two never disagree.
set(BILGIYOLU_MANPAGES)
foreach(program_summary
        "bilgiyolu|learning platform game for children (in Turkish)|$<TARGET_FILE:bilgiyolu>"
        "bilgiyolu-server|Bilgi Yolu's web service: accounts and the score board|$<TARGET_FILE:bilgiyolu-server>"
        "bilgiyolu-play|Bilgi Yolu with a web service of its own|${PROJECT_SOURCE_DIR}/packaging/bilgiyolu-play")
  string(REPLACE "|" ";" parts "${program_summary}")
  list(GET parts 0 program)
  list(GET parts 1 summary)
  list(GET parts 2 command)
  set(page ${BILGIYOLU_PACKAGING_OUT}/${program}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${command} --help > ${BILGIYOLU_PACKAGING_OUT}/${program}.help
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/manpage/manpage.py ${program} 1 ${summary}
            ${BILGIYOLU_PACKAGING_OUT}/${program}.help ${page}
    DEPENDS ${command} ${PROJECT_SOURCE_DIR}/tools/manpage/manpage.py
    VERBATIM)
  list(APPEND BILGIYOLU_MANPAGES ${page})
endforeach()
add_custom_target(bilgiyolu_package_docs ALL DEPENDS ${BILGIYOLU_MANPAGES} ${BILGIYOLU_PACKAGING_OUT}/changelog.gz)
install(FILES ${BILGIYOLU_MANPAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${BILGIYOLU_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bilgiyolu)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Bilgi Yolu")
set(CPACK_PACKAGE_CONTACT "${BILGIYOLU_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BILGIYOLU_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning platform game for children (in Turkish)")
# CPack indents each line itself; lines stay within 80 columns with its space.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A side-scrolling game for children of 6 to 10, in Turkish: style a character,\npick a level from 1 to 8, walk, jump and climb through eight level points,\ncollect stars and hearts, and answer questions at the exam stations (multiple\nchoice, gap fill, drag-and-drop). Teachers can change every question in plain\ntext files. Scores are kept on the device and on a score board served by the\ngame's own web service (bilgiyolu-server).")
# Education rather than games: lintian ties the games section to /usr/games, and the programs
# are on every user's PATH in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps, which reads the binaries; the font is opened by path
# and the launcher asks the local service whether it answers with curl, which no binary shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, curl")
# The question pictures are drawn at build time; the emoji font draws only a teacher's new emoji
# until the game is built again.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
include(CPack)

# Builds the package and looks inside (tests/package/package_test.sh). Not in sanitizer builds:
# their binaries need the sanitizers' run-time, which no player's machine has.
if(NOT BILGIYOLU_SANITIZE)
  add_test(NAME package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package PROPERTIES TIMEOUT 600 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
