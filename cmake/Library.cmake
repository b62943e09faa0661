# libquiz.so: the whole native core in one shared library. Every static layer goes in
# whole, so the start-up hook (JNI_OnLoad) and the Java_com_nerova_* entry points are
# exported even though nothing inside the library calls them. Symbols keep the default
# visibility. The desktop runner (desktop/runner) is the library's own loop for the
# launcher, reached through quiz_run.
file(GLOB _quiz_runner CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/desktop/runner/*.cpp")
# The runner finds Resources/ the way the launcher finds its parts.
add_library(quiz_core SHARED ${_quiz_runner} "${CMAKE_SOURCE_DIR}/desktop/launcher/InstallLayout.cpp")
set_target_properties(quiz_core PROPERTIES OUTPUT_NAME quiz
                                           LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
# Code linking the library (the JVM tests) includes the layers' headers but must not link
# the static layers a second time: one engine per process.
target_include_directories(quiz_core INTERFACE "${CMAKE_SOURCE_DIR}" "${QUIZ_GENERATED_DIR}")
target_link_libraries(quiz_core INTERFACE nlohmann_json::nlohmann_json JNI::JNI)

# The layers are collected once the top-level CMakeLists.txt is done, so a layer added
# after this file was included is in the library too.
function(quiz_link_layers_into_core)
  get_property(_layers GLOBAL PROPERTY QUIZ_STATIC_LAYERS)
  target_link_libraries(quiz_core PRIVATE -Wl,--whole-archive ${_layers} -Wl,--no-whole-archive)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL quiz_link_layers_into_core)
