# Random bytes read as a declaration mapping.
orvpi_fuzz_target(digx SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/digx_fuzz.cpp LINKS declxml)
