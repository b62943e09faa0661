# Two Debian packages from the install rules (cmake/Install.cmake), made by CPack's DEB
# generator with `cmake --build BUILD --target package` (`./run package`): quiz (the game)
# and quiz-score-service. Their library dependencies are computed by dpkg-shlibdeps; the
# game adds the Java runtime the launcher opens.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiz)
set(CPACK_PACKAGE_VENDOR "Quiz game core developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${QUIZ_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)
set(CPACK_WARN_ON_ABSOLUTE_INSTALL_DESTINATION OFF)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUIZ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME quiz)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
string(REPLACE ";" ", " _font_depends "${QUIZ_FONT_PACKAGES}")
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "openjdk-17-jre-headless, ${_font_depends}")
# CPack indents the lines after the first itself.
set(CPACK_COMPONENT_GAME_DESCRIPTION "prize-ladder quiz game in Vietnamese
Fourteen multiple-choice questions from a local bank, a 30-second clock,
suspense and judging with voices and lights, prize money, four lifelines
and a daily game limit. Plays in a window, or headless as a demo.")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME quiz-score-service)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVICE_PACKAGE_DEPENDS "adduser")
set(CPACK_COMPONENT_SERVICE_DESCRIPTION "score service of the quiz game
The high-score board, more-games list and time service the quiz game's
online screens talk to, as a systemd service with its own user, its
database under /var/lib/quiz-score-service and its credentials in
/etc/quiz-score-service/environment.")
set(_deb_scripts "${CMAKE_SOURCE_DIR}/tools/score-service/deploy/debian")
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA
    "${_deb_scripts}/postinst;${_deb_scripts}/prerm;${_deb_scripts}/postrm")
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
