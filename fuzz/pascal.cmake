orvpi_fuzz_target(pascal SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pascal_fuzz.cpp LINKS declxml)
