# The web build (emcmake): the same layers as the native build, with the web's
# implementations of the engine's interfaces in place of the SDL window, EGL, libcurl, JNI
# and ICU, linked into one page program, quiz.js + quiz.wasm + quiz.data, beside the page
# web/ writes. No launcher, tests, benchmarks, fuzzers or packages here.
#   QUIZ_WEB_DEPS       the prefix tools/web/build-deps.sh printed (include/, lib/)
#   QUIZ_WEB_RESOURCES  the Resources/ a native build made (the asset tools run natively)
set(QUIZ_WEB_DEPS "" CACHE PATH "libraries built for the web by tools/web/build-deps.sh")
set(QUIZ_WEB_RESOURCES "" CACHE PATH "Resources/ of a native build")
if(NOT EXISTS "${QUIZ_WEB_DEPS}/.complete")
  message(FATAL_ERROR "QUIZ_WEB_DEPS (${QUIZ_WEB_DEPS}) is not a finished tools/web/build-deps.sh prefix")
endif()
if(NOT EXISTS "${QUIZ_WEB_RESOURCES}/data/config.dic")
  message(FATAL_ERROR "QUIZ_WEB_RESOURCES (${QUIZ_WEB_RESOURCES}) holds no built Resources/")
endif()

include(cmake/Settings.cmake)
include(cmake/Layers.cmake)

# JNI's types only: the host entry points compile as they are and are called directly.
file(GLOB _quiz_jdk_include LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*/include)
list(GET _quiz_jdk_include 0 _quiz_jdk_include)
if(NOT EXISTS "${_quiz_jdk_include}/jni.h")
  message(FATAL_ERROR "no jni.h under /usr/lib/jvm (openjdk-17-jdk-headless, tools/setup.sh lists it)")
endif()

set(QUIZ_WEB_FLAGS -pthread)
add_compile_options(-Wall -Wextra ${QUIZ_WEB_FLAGS})
add_link_options(${QUIZ_WEB_FLAGS})

add_library(quiz_web_deps INTERFACE)
target_include_directories(quiz_web_deps SYSTEM INTERFACE
  "${QUIZ_WEB_DEPS}/include" "${QUIZ_WEB_DEPS}/include/SDL2" "${QUIZ_WEB_DEPS}/include/freetype2"
  "${_quiz_jdk_include}" "${_quiz_jdk_include}/linux")
foreach(_lib SDL2_mixer SDL2_ttf SDL2 harfbuzz freetype png jpeg z sqlite3 pugixml xxhash)
  target_link_libraries(quiz_web_deps INTERFACE "${QUIZ_WEB_DEPS}/lib/lib${_lib}.a")
endforeach()

# The web twins: one file per interface, beside the native ones.
set(QUIZ_WEB_IMPLEMENTATIONS engine/backend/WebBackend.cpp engine/network/FetchHttpTransport.cpp
    engine/text/WebNormalizer.cpp engine/text/SdlFontFace.cpp engine/audio/SdlAudioOutput.cpp)
set(QUIZ_NATIVE_ONLY engine/backend/SdlBackend.cpp engine/backend/EglBackend.cpp engine/backend/EglContext.cpp
    engine/network/CurlHttpTransport.cpp engine/network/CurlCookieJar.cpp engine/text/IcuNormalizer.cpp)
quiz_add_layer(engine_core engine EXCLUDE ${QUIZ_WEB_IMPLEMENTATIONS} ${QUIZ_NATIVE_ONLY} DEPENDS quiz_web_deps)
quiz_add_layer(engine_web - SOURCES ${QUIZ_WEB_IMPLEMENTATIONS} DEPENDS quiz_web_deps)
add_library(engine INTERFACE)
# wasm-ld finds symbols in any archive given, so no group is needed.
target_link_libraries(engine INTERFACE engine_core engine_web)
quiz_add_layer(profile profile DEPENDS engine)
set(QUIZ_VORN_CORE framework/ui/Format.cpp framework/ui/Random.cpp framework/ui/StringHelpers.cpp)
quiz_add_layer(vorn_core - SOURCES ${QUIZ_VORN_CORE} DEPENDS engine)
quiz_add_layer(app_shell app/shell DEPENDS vorn_core)
file(GLOB QUIZ_HOST_SOCIAL RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS host/social/*.cpp)
quiz_add_layer(host host EXCLUDE ${QUIZ_HOST_SOCIAL} host/JniHostBridge.cpp DEPENDS vorn_core)
quiz_add_layer(framework framework EXCLUDE ${QUIZ_VORN_CORE} DEPENDS app_shell host action_fluxion profile)
file(GLOB QUIZ_FLUXION RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS action/fluxion/*.cpp)
quiz_add_layer(action_fluxion - SOURCES ${QUIZ_FLUXION} DEPENDS engine)
quiz_add_layer(action action EXCLUDE ${QUIZ_FLUXION} DEPENDS framework action_fluxion)
quiz_add_layer(host_social - SOURCES ${QUIZ_HOST_SOCIAL} DEPENDS framework profile)
quiz_add_layer(bank bank DEPENDS framework)
quiz_add_layer(game game DEPENDS action bank)
# The start-up hook is the JVM's; the page program makes the application object itself.
file(GLOB QUIZ_APP_SOURCES CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/app/*.cpp")
list(REMOVE_ITEM QUIZ_APP_SOURCES app/StartupHook.cpp)
quiz_add_layer(app - SOURCES ${QUIZ_APP_SOURCES} DEPENDS game host_social)

# The page program. The desktop's key map, node lookups, window fit, script and trace are the
# same code.
add_executable(quiz web/main.cpp web/ScriptedPage.cpp desktop/runner/DesktopInput.cpp
               desktop/runner/NodeQuery.cpp desktop/runner/WindowFit.cpp desktop/runner/Script.cpp
               desktop/runner/TraceRecorder.cpp)
target_link_libraries(quiz PRIVATE
  app host_social game bank action action_fluxion framework host app_shell vorn_core profile engine_core engine_web
  quiz_web_deps)
set_target_properties(quiz PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
target_link_options(quiz PRIVATE
  -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1 -sPTHREAD_POOL_SIZE=8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  -lidbfs.js "SHELL:--preload-file ${QUIZ_WEB_RESOURCES}@/Resources")
set_property(TARGET quiz APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library.js")
# The page, its host and the sound unlock sit beside the program.
foreach(_page index.html host.js)
  add_custom_command(TARGET quiz POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy
    "${CMAKE_SOURCE_DIR}/web/${_page}" "${CMAKE_BINARY_DIR}/site/${_page}")
endforeach()
