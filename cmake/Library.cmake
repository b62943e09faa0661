# libquiz.so: the whole native core in one shared library. Every static layer goes in
# whole, so the start-up hook (JNI_OnLoad) and the Java_com_nerova_* entry points are
# exported even though nothing inside the library calls them. Symbols keep the default
# visibility. The desktop runner (desktop/runner) is the library's own loop for the
# launcher, reached through quiz_run.
get_property(_quiz_layers GLOBAL PROPERTY QUIZ_STATIC_LAYERS)
file(GLOB _quiz_runner CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/desktop/runner/*.cpp")
add_library(quiz_core SHARED ${_quiz_runner})
set_target_properties(quiz_core PROPERTIES OUTPUT_NAME quiz
                                           LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_libraries(quiz_core PRIVATE -Wl,--whole-archive ${_quiz_layers} -Wl,--no-whole-archive)
# Code linking the library (the JVM tests) includes the layers' headers but must not link
# the static layers a second time: one engine per process.
target_include_directories(quiz_core INTERFACE "${CMAKE_SOURCE_DIR}" "${QUIZ_GENERATED_DIR}")
target_link_libraries(quiz_core INTERFACE nlohmann_json::nlohmann_json JNI::JNI)
