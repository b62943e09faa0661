# `cmake --install` lays the game out the Debian way (prefix /usr for the packages):
#   games/quiz, and bin/quiz linking to it  the launcher (Debian keeps games in games/)
#   lib/<triplet>/quiz/libquiz.so           the core
#   share/quiz/quiz-host.jar                the Java host classes
#   share/quiz/Resources/                   the built assets; its fonts are links to the
#                                           Debian font packages' files it was made from
#   share/applications/quiz.desktop, share/icons/hicolor/*/apps/quiz.*   the menu entry
#   share/man/man6/quiz.6.gz                made by help2man from `quiz --help`
#   share/doc/quiz/                         copyright, changelog, the shipped licences
# and the score service (component "service"):
#   lib/quiz-score-service/score-service, /lib/systemd/system/quiz-score-service.service
# The launcher finds its parts from its own location (desktop/launcher/InstallLayout.h).

# Where the launcher finds its parts once installed, relative to its own folder.
set(QUIZ_INSTALL_BIN_DIR games)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(QUIZ_INSTALL_PRIVATE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/quiz)
else()
  set(QUIZ_INSTALL_PRIVATE_DIR lib/quiz)
endif()
set(QUIZ_INSTALL_DATA_DIR share/quiz)
file(RELATIVE_PATH QUIZ_BIN_TO_PRIVATE /prefix/${QUIZ_INSTALL_BIN_DIR} /prefix/${QUIZ_INSTALL_PRIVATE_DIR})
file(RELATIVE_PATH QUIZ_BIN_TO_DATA /prefix/${QUIZ_INSTALL_BIN_DIR} /prefix/${QUIZ_INSTALL_DATA_DIR})
set(QUIZ_JVM_LIBRARY "${JAVA_JVM_LIBRARY}")
configure_file("${CMAKE_SOURCE_DIR}/cmake/InstallSettings.h.in"
               "${QUIZ_GENERATED_DIR}/quiz/InstallSettings.h" @ONLY)

set(QUIZ_MAINTAINER "Quiz game core developers <quiz-dev@nerova.invalid>")
set(_pkg_dir "${CMAKE_BINARY_DIR}/package")
file(MAKE_DIRECTORY "${_pkg_dir}")

# The game.
install(TARGETS quiz RUNTIME DESTINATION ${QUIZ_INSTALL_BIN_DIR} COMPONENT game)
# Also on the PATH of accounts without games/ in theirs (root's, on Debian).
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${QUIZ_INSTALL_BIN_DIR}/quiz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/quiz\" SYMBOLIC)"
  COMPONENT game)
install(TARGETS quiz_core LIBRARY DESTINATION "${QUIZ_INSTALL_PRIVATE_DIR}" COMPONENT game)
# The host classes go in one jar beside the assets (Java code is architecture-independent).
find_program(QUIZ_JAR jar HINTS "${JAVA_HOME}/bin" REQUIRED)
add_custom_command(OUTPUT "${_pkg_dir}/quiz-host.jar"
  COMMAND "${QUIZ_JAR}" --create --file "${_pkg_dir}/quiz-host.jar" -C "${QUIZ_HOST_CLASSES_DIR}" .
  DEPENDS quiz_host_classes VERBATIM)
add_custom_target(quiz_host_jar ALL DEPENDS "${_pkg_dir}/quiz-host.jar")
install(FILES "${_pkg_dir}/quiz-host.jar" DESTINATION "${QUIZ_INSTALL_DATA_DIR}" COMPONENT game)
install(DIRECTORY "${QUIZ_RESOURCES_DIR}/" DESTINATION "${QUIZ_INSTALL_DATA_DIR}/Resources" COMPONENT game
        PATTERN "fonts/*.ttf" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/desktop/package/quiz.desktop" DESTINATION share/applications
        COMPONENT game)

# The icon: the logo's medallion, a square cut from the middle of the wide logo, in the
# icon theme's sizes and as a scalable picture.
find_program(QUIZ_RSVG rsvg-convert REQUIRED)
file(READ "${CMAKE_SOURCE_DIR}/assets/images/logo.svg" _logo)
string(REPLACE "width=\"640\" height=\"360\" viewBox=\"0 0 640 360\""
               "width=\"360\" height=\"360\" viewBox=\"140 0 360 360\"" _icon "${_logo}")
if(_icon STREQUAL _logo)
  message(FATAL_ERROR "assets/images/logo.svg is no longer 640 x 360: update the icon's square in cmake/Install.cmake")
endif()
file(WRITE "${_pkg_dir}/icons/quiz.svg" "${_icon}")
set(_icon_files)
foreach(_size 16 22 24 32 48 64 128 256)
  set(_png "${_pkg_dir}/icons/${_size}/quiz.png")
  add_custom_command(OUTPUT "${_png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_pkg_dir}/icons/${_size}"
    COMMAND "${QUIZ_RSVG}" -w ${_size} -h ${_size} -o "${_png}" "${_pkg_dir}/icons/quiz.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/images/logo.svg" VERBATIM)
  list(APPEND _icon_files "${_png}")
  install(FILES "${_png}" DESTINATION "share/icons/hicolor/${_size}x${_size}/apps" COMPONENT game)
endforeach()
install(FILES "${_pkg_dir}/icons/quiz.svg" DESTINATION share/icons/hicolor/scalable/apps COMPONENT game)

# The manual page, from the same text as `quiz --help`. Made in builds that can run the
# launcher plainly (not under the sanitizers or the fuzzing instrumentation).
find_program(QUIZ_HELP2MAN help2man)
find_program(QUIZ_GZIP gzip REQUIRED)
if(NOT QUIZ_SANITIZE AND NOT QUIZ_FUZZ AND QUIZ_HELP2MAN)
  set(_man "${_pkg_dir}/quiz.6")
  add_custom_command(OUTPUT "${_man}.gz"
    COMMAND ${CMAKE_COMMAND} -E env QUIZ_WRITABLE_PATH=${_pkg_dir}/help-writable
            "${QUIZ_HELP2MAN}" --no-info --no-discard-stderr --section=6
            "--name=a prize-ladder quiz game in Vietnamese" --output "${_man}" "$<TARGET_FILE:quiz>"
    COMMAND "${QUIZ_GZIP}" -9nf "${_man}"
    DEPENDS quiz quiz_core "${CMAKE_SOURCE_DIR}/desktop/runner/RunOptions.cpp" VERBATIM)
  add_custom_target(quiz_manpage ALL DEPENDS "${_man}.gz")
  install(FILES "${_man}.gz" DESTINATION share/man/man6 COMPONENT game)
elseif(NOT QUIZ_SANITIZE AND NOT QUIZ_FUZZ)
  message(WARNING "help2man not found: no manual page (tools/setup.sh installs it)")
endif()
add_custom_target(quiz_icons ALL DEPENDS ${_icon_files})

# Copyright and changelog of each package, and the licences of the header-only libraries
# compiled in (their Debian packages' copyright files). The fonts are not copied: the
# installed game links to the font packages' files (found from the font map) and depends on
# those packages, whose copyright files carry the fonts' licences.
function(quiz_package_doc package shipped_packages)
  set(QUIZ_PACKAGE_NAME ${package})
  string(REPLACE ";" ", " QUIZ_SHIPPED_PACKAGES "${shipped_packages}")
  set(_doc "${_pkg_dir}/doc/${package}")
  configure_file("${CMAKE_SOURCE_DIR}/desktop/package/copyright.in" "${_doc}/copyright" @ONLY)
  configure_file("${CMAKE_SOURCE_DIR}/desktop/package/changelog.in" "${_doc}/changelog" @ONLY)
  execute_process(COMMAND "${QUIZ_GZIP}" -9nf "${_doc}/changelog" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip of ${_doc}/changelog failed")
  endif()
  install(FILES "${_doc}/copyright" "${_doc}/changelog.gz" DESTINATION "share/doc/${package}"
          COMPONENT ${ARGN})
  foreach(_shipped IN LISTS shipped_packages)
    install(FILES "/usr/share/doc/${_shipped}/copyright" DESTINATION "share/doc/${package}/licences"
            RENAME "${_shipped}.copyright" COMPONENT ${ARGN})
  endforeach()
endfunction()

file(STRINGS "${CMAKE_SOURCE_DIR}/assets/fonts/fontmap.tsv" _font_lines REGEX "^[^#].*\t/")
set(_game_shipped nlohmann-json3-dev rapidjson-dev)
foreach(_line IN LISTS _font_lines)
  string(REGEX REPLACE "^[^\t]*\t" "" _font "${_line}")
  execute_process(COMMAND dpkg-query -S "${_font}" OUTPUT_VARIABLE _owner RESULT_VARIABLE _rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "no Debian package owns the font ${_font} (assets/fonts/fontmap.tsv)")
  endif()
  string(REGEX REPLACE ":.*" "" _owner "${_owner}")
  list(APPEND QUIZ_FONT_PACKAGES ${_owner})
  string(REGEX REPLACE "\t.*" "" _game_font "${_line}")
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUIZ_INSTALL_DATA_DIR}/Resources/fonts\")
    file(RELATIVE_PATH _target \"\${CMAKE_INSTALL_PREFIX}/${QUIZ_INSTALL_DATA_DIR}/Resources/fonts\" \"${_font}\")
    file(CREATE_LINK \"\${_target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUIZ_INSTALL_DATA_DIR}/Resources/fonts/${_game_font}\" SYMBOLIC)"
    COMPONENT game)
endforeach()
list(REMOVE_DUPLICATES QUIZ_FONT_PACKAGES)
list(SORT QUIZ_FONT_PACKAGES)
quiz_package_doc(quiz "${_game_shipped}" game)

# The score service.
if(TARGET score-service)
  install(TARGETS score-service RUNTIME DESTINATION lib/quiz-score-service COMPONENT service)
  install(FILES "${CMAKE_SOURCE_DIR}/tools/score-service/deploy/quiz-score-service.service"
          DESTINATION /lib/systemd/system COMPONENT service)
  quiz_package_doc(quiz-score-service "nlohmann-json3-dev" service)
endif()
