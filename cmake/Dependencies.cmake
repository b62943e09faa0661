# Every library the build links, from Debian packages (the ./test script installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# ICU: the NFC composition of text typed with combining marks.
find_package(ICU REQUIRED COMPONENTS uc)
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java REQUIRED COMPONENTS Development)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# cpp-httplib (Debian builds it as a library): the real HTTP server of the client tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# xxHash: the seeded 32-bit hash of the storage digest.
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)

# The asset tools' Python: Debian's python3 with python3-pil (another python3 earlier on the
# PATH may lack Pillow, so the system one is tried first).
find_program(QUIZ_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT QUIZ_PYTHON)
  find_program(QUIZ_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND "${QUIZ_PYTHON}" -c "import PIL.ImageFont"
                RESULT_VARIABLE _quiz_pil OUTPUT_QUIET ERROR_QUIET)
if(NOT _quiz_pil EQUAL 0)
  message(FATAL_ERROR "${QUIZ_PYTHON} cannot import PIL: install python3-pil (tools/setup.sh lists it)")
endif()
