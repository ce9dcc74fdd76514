# Texts that the general routines read back from settings, profiles and
# typed input: packed Base64, UTF-8 hex, integer lists, version texts.
orvpi_fuzz_target(storedtext
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/storedtext_fuzz.cpp
  LINKS foundation)
