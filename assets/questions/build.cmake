# The question bank: questions.tsv is checked and written to SQLite by tools/questions, then
# scrambled with the data-file key into Resources/db. A fault in the table stops the build
# with the line it is on. Resources/db.stamp holds the SHA-256 of the scrambled bank, so a
# launch can replace a player's copy of an older bank.
set(_qb_tools "${CMAKE_SOURCE_DIR}/tools/questions")
file(GLOB _qb_scripts CONFIGURE_DEPENDS "${_qb_tools}/*.py")
# The SVG sources of the images whose sizes the texts are measured against, once they exist.
file(GLOB_RECURSE _qb_images CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/images/boxgame.svg"
  "${CMAKE_SOURCE_DIR}/assets/images/question_default.svg"
  "${CMAKE_SOURCE_DIR}/assets/images/question_A.svg")
set(_qb_plain "${CMAKE_CURRENT_BINARY_DIR}/questions/db")

add_custom_command(
  OUTPUT "${QUIZ_RESOURCES_DIR}/db" "${QUIZ_RESOURCES_DIR}/db.stamp"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/questions"
  COMMAND "${QUIZ_PYTHON}" -B "${_qb_tools}/build_questions.py"
          --source "${CMAKE_CURRENT_SOURCE_DIR}/questions/questions.tsv"
          --layout "${_qb_tools}/layout.tsv"
          --fonts "${CMAKE_CURRENT_SOURCE_DIR}/fonts/fontmap.tsv"
          --images "${CMAKE_CURRENT_SOURCE_DIR}/images"
          --output "${_qb_plain}"
  COMMAND scramble "${_qb_plain}" "${QUIZ_RESOURCES_DIR}/db"
  COMMAND ${CMAKE_COMMAND} -DIN=${QUIZ_RESOURCES_DIR}/db -DOUT=${QUIZ_RESOURCES_DIR}/db.stamp
          -P "${CMAKE_SOURCE_DIR}/cmake/WriteStamp.cmake"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/questions/questions.tsv"
          "${_qb_tools}/layout.tsv" "${CMAKE_CURRENT_SOURCE_DIR}/fonts/fontmap.tsv"
          ${_qb_scripts} ${_qb_images} scramble "${CMAKE_SOURCE_DIR}/cmake/WriteStamp.cmake"
  COMMENT "Checking the questions and building Resources/db"
  VERBATIM)
add_custom_target(question_bank DEPENDS "${QUIZ_RESOURCES_DIR}/db")
quiz_add_resource_target(question_bank)
