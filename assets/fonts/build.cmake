# Fonts: copied from the Debian font packages under the names the game uses, through the
# readable map fontmap.tsv (lines "game_name<TAB>debian_path"; # starts a comment).
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/fonts/fontmap.tsv" _font_lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fonts/fontmap.tsv")
set(_font_outputs)
foreach(_line IN LISTS _font_lines)
  if(_line MATCHES "^#" OR _line MATCHES "^game_name\t")
    continue()
  endif()
  string(REPLACE "\t" ";" _fields "${_line}")
  list(LENGTH _fields _n)
  if(NOT _n EQUAL 2)
    message(FATAL_ERROR "fontmap.tsv: bad line '${_line}' (want game_name<TAB>debian_path)")
  endif()
  list(GET _fields 0 _game)
  list(GET _fields 1 _debian)
  if(NOT EXISTS "${_debian}")
    message(FATAL_ERROR "fontmap.tsv: ${_game} comes from ${_debian}, which is missing; run ./test or ./run to install the font packages")
  endif()
  set(_out "${QUIZ_RESOURCES_DIR}/fonts/${_game}")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_debian}" "${_out}"
    DEPENDS "${_debian}" "${CMAKE_CURRENT_SOURCE_DIR}/fonts/fontmap.tsv"
    COMMENT "Font ${_game}"
    VERBATIM)
  list(APPEND _font_outputs "${_out}")
endforeach()
add_custom_target(fonts DEPENDS ${_font_outputs})
quiz_add_resource_target(fonts)
