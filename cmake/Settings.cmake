# Build settings, in one place. The data-file key scrambles the assets at build time and
# unscrambles them at run time, so both sides read it from here. Never logged.
set(QUIZ_DATA_KEY "k7Qv2mZ9pX4rT1wL" CACHE STRING "16-character data-file key")
set(QUIZ_TEXTURE_KEY0 "0x3A91F2C4" CACHE STRING "texture key, part 0")
set(QUIZ_TEXTURE_KEY1 "0x7D0E5B18" CACHE STRING "texture key, part 1")
set(QUIZ_TEXTURE_KEY2 "0xC26A9E37" CACHE STRING "texture key, part 2")
set(QUIZ_TEXTURE_KEY3 "0x1F84D05B" CACHE STRING "texture key, part 3")

string(LENGTH "${QUIZ_DATA_KEY}" _quiz_key_len)
if(NOT _quiz_key_len EQUAL 16)
  message(FATAL_ERROR "QUIZ_DATA_KEY must be exactly 16 characters (got ${_quiz_key_len})")
endif()

set(QUIZ_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in"
               "${QUIZ_GENERATED_DIR}/quiz/BuildSettings.h" @ONLY)

# The four seeds of the storage digest (XXH32 of a data file, once per seed). Files written
# with other seeds are refused when read back, so a build keeps them. Never logged.
set(QUIZ_STORAGE_SEED1 "0x5E1A7C93" CACHE STRING "storage digest seed 1")
set(QUIZ_STORAGE_SEED2 "0xA3F0264D" CACHE STRING "storage digest seed 2")
set(QUIZ_STORAGE_SEED3 "0x1C9B8E05" CACHE STRING "storage digest seed 3")
set(QUIZ_STORAGE_SEED4 "0xD47235BA" CACHE STRING "storage digest seed 4")
configure_file("${CMAKE_SOURCE_DIR}/cmake/StorageSettings.h.in"
               "${QUIZ_GENERATED_DIR}/quiz/StorageSettings.h" @ONLY)
