# Data files: each readable JSON source is checked, then scrambled with the data-file key
# into Resources/data/<name>.dic (config.json -> data/config.dic, lang_vi.json -> data/lang_vi.dic).
file(GLOB _data_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/data/*.json")
set(_data_outputs)
foreach(_src IN LISTS _data_sources)
  get_filename_component(_name "${_src}" NAME_WE)
  set(_out "${QUIZ_RESOURCES_DIR}/data/${_name}.dic")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${QUIZ_PYTHON}" -m json.tool "${_src}" > /dev/null
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUIZ_RESOURCES_DIR}/data"
    COMMAND scramble "${_src}" "${_out}"
    DEPENDS "${_src}" scramble
    COMMENT "Scrambling data/${_name}.dic"
    VERBATIM)
  list(APPEND _data_outputs "${_out}")
endforeach()
add_custom_target(data_files DEPENDS ${_data_outputs})
quiz_add_resource_target(data_files)
