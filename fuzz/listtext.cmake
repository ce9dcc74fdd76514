# Comma texts of ids, dates typed by a pattern, plain numbers, INI lines.
orvpi_fuzz_target(listtext
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/listtext_fuzz.cpp
  LINKS foundation)
