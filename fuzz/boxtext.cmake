orvpi_fuzz_target(boxtext SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/boxtext_fuzz.cpp LINKS formmodel)
