orvpi_fuzz_target(dataload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dataload_fuzz.cpp LINKS formmodel)
