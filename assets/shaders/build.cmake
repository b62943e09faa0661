# Shaders: our own GLSL ES sources, copied as they are to the root of Resources/, where
# programs built from shader files find them by name ("Solid.vsh", "Solid.fsh").
file(GLOB _shader_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.vsh"
                                            "${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.fsh")
set(_shader_outputs)
foreach(_src IN LISTS _shader_sources)
  get_filename_component(_name "${_src}" NAME)
  set(_out "${QUIZ_RESOURCES_DIR}/${_name}")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_src}" "${_out}"
    DEPENDS "${_src}"
    COMMENT "Shader ${_name}"
    VERBATIM)
  list(APPEND _shader_outputs "${_out}")
endforeach()
add_custom_target(shaders DEPENDS ${_shader_outputs})
quiz_add_resource_target(shaders)
