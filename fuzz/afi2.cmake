# Random bytes read as a print definition.
orvpi_fuzz_target(afi2 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/afi2_fuzz.cpp LINKS printdef)
