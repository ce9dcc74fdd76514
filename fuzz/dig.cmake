orvpi_fuzz_target(dig SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dig_fuzz.cpp LINKS formmodel)
