# The game's sounds: Vietnamese voices (espeak-ng), effects and music (sox), MP3 (lame),
# made by tools/sounds/build_sounds.py from the recipes in this folder into Resources/.
# The tool remakes only the files whose recipe changed; the list of files comes from the
# recipes themselves, so adding a line to voices.tsv needs no edit here.

foreach(_tool espeak-ng sox lame)
  string(MAKE_C_IDENTIFIER "QUIZ_${_tool}" _var)
  find_program(${_var} ${_tool})
  if(NOT ${_var})
    message(FATAL_ERROR "sounds: '${_tool}' is missing; the game's sounds are made with "
                        "espeak-ng, sox and lame. Install them with tools/setup.sh, or: "
                        "apt-get install espeak-ng sox libsox-fmt-mp3 lame")
  endif()
endforeach()

set(_sounds_dir "${CMAKE_CURRENT_LIST_DIR}")
set(_sounds_tool "${CMAKE_SOURCE_DIR}/tools/sounds/build_sounds.py")
file(GLOB _sounds_tool_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/sounds/*.py")
set(_sounds_recipes
  "${_sounds_dir}/sounds.ini" "${_sounds_dir}/voices.tsv"
  "${_sounds_dir}/effects.ini" "${_sounds_dir}/music.ini")
# A changed recipe can add or drop files: configure again to learn the new list.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sounds_recipes})

execute_process(
  COMMAND "${QUIZ_PYTHON}" -B "${_sounds_tool}" --recipes "${_sounds_dir}" --list
  OUTPUT_VARIABLE _sounds_list ERROR_VARIABLE _sounds_error RESULT_VARIABLE _sounds_result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _sounds_result EQUAL 0)
  message(FATAL_ERROR "sounds: the recipes cannot be read:\n${_sounds_error}")
endif()
string(REPLACE "\n" ";" _sounds_list "${_sounds_list}")
set(_sounds_outputs "")
foreach(_f IN LISTS _sounds_list)
  list(APPEND _sounds_outputs "${QUIZ_RESOURCES_DIR}/${_f}")
endforeach()

add_custom_command(
  OUTPUT ${_sounds_outputs}
  COMMAND "${QUIZ_PYTHON}" -B "${_sounds_tool}" --recipes "${_sounds_dir}"
          --out "${QUIZ_RESOURCES_DIR}" --work "${CMAKE_CURRENT_BINARY_DIR}/sounds"
  DEPENDS ${_sounds_recipes} ${_sounds_tool_sources}
  COMMENT "Making the game's sounds"
  VERBATIM)
add_custom_target(sounds DEPENDS ${_sounds_outputs})
quiz_add_resource_target(sounds)
