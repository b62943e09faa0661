# Images: every SVG under images/ is rendered to PNG with rsvg-convert at its own size, then
# scrambled with the data-file key. The folder decides where it lands in Resources/:
#   images/<name>.svg            -> Resources/images/<name>.png   (search path "images")
#   images/<dir>/<name>.svg      -> Resources/<dir>/<name>.png    (hightscore/, listgame/, loading/)
# Sprite-sheet plists beside them are copied plain: only image files are unscrambled on load.
# The high-score and more-games dialogs share their frame images; shared.tsv lists the
# copies, so each picture has one source.
find_program(QUIZ_RSVG_CONVERT rsvg-convert)
if(NOT QUIZ_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing, so the images cannot be rendered; "
                      "install librsvg2-bin (./test or ./run do it through tools/setup.sh)")
endif()

set(_img_src "${CMAKE_CURRENT_SOURCE_DIR}/images")
set(_img_work "${CMAKE_CURRENT_BINARY_DIR}/images")
file(GLOB_RECURSE _img_svgs CONFIGURE_DEPENDS RELATIVE "${_img_src}" "${_img_src}/*.svg")
file(GLOB_RECURSE _img_plists CONFIGURE_DEPENDS RELATIVE "${_img_src}" "${_img_src}/*.plist")

# quiz_image_output(REL OUT_VAR): where the PNG of the source REL (relative, no extension) goes.
function(quiz_image_output rel out_var)
  if(rel MATCHES "/")
    set(${out_var} "${QUIZ_RESOURCES_DIR}/${rel}.png" PARENT_SCOPE)
  else()
    set(${out_var} "${QUIZ_RESOURCES_DIR}/images/${rel}.png" PARENT_SCOPE)
  endif()
endfunction()

set(_img_outputs)
# quiz_render_image(SVG_REL OUT_REL): render one source to the PNG of OUT_REL, scrambled.
function(quiz_render_image svg_rel out_rel)
  quiz_image_output("${out_rel}" _out)
  set(_plain "${_img_work}/${out_rel}.png")
  get_filename_component(_plain_dir "${_plain}" DIRECTORY)
  get_filename_component(_out_dir "${_out}" DIRECTORY)
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_plain_dir}" "${_out_dir}"
    COMMAND "${QUIZ_RSVG_CONVERT}" --format=png --output "${_plain}" "${_img_src}/${svg_rel}"
    COMMAND scramble "${_plain}" "${_out}"
    DEPENDS "${_img_src}/${svg_rel}" scramble
    COMMENT "Rendering ${out_rel}.png"
    VERBATIM)
  set(_img_outputs ${_img_outputs} "${_out}" PARENT_SCOPE)
endfunction()

foreach(_svg IN LISTS _img_svgs)
  string(REGEX REPLACE "\\.svg$" "" _rel "${_svg}")
  quiz_render_image("${_svg}" "${_rel}")
endforeach()

file(STRINGS "${_img_src}/shared.tsv" _img_shared REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_img_src}/shared.tsv")
foreach(_line IN LISTS _img_shared)
  string(REPLACE "\t" ";" _fields "${_line}")
  list(LENGTH _fields _n)
  if(NOT _n EQUAL 2)
    message(FATAL_ERROR "images/shared.tsv: bad line '${_line}' (want copy<TAB>source, both without .svg)")
  endif()
  list(GET _fields 0 _copy)
  list(GET _fields 1 _source)
  if(NOT EXISTS "${_img_src}/${_source}.svg")
    message(FATAL_ERROR "images/shared.tsv: ${_copy} is drawn from ${_source}.svg, which is missing")
  endif()
  quiz_render_image("${_source}.svg" "${_copy}")
endforeach()

foreach(_plist IN LISTS _img_plists)
  if(_plist MATCHES "/")
    set(_out "${QUIZ_RESOURCES_DIR}/${_plist}")
  else()
    set(_out "${QUIZ_RESOURCES_DIR}/images/${_plist}")
  endif()
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_img_src}/${_plist}" "${_out}"
    DEPENDS "${_img_src}/${_plist}"
    COMMENT "Sprite sheet ${_plist}"
    VERBATIM)
  list(APPEND _img_outputs "${_out}")
endforeach()

add_custom_target(images DEPENDS ${_img_outputs})
quiz_add_resource_target(images)
