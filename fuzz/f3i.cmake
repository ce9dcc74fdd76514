# Random bytes read as an F3I container: opening, every block, a rewrite.
orvpi_fuzz_target(f3i SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/f3i_fuzz.cpp LINKS foundation)
