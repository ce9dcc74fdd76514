# Random bytes read as saved forms of the 2013 edition.
orvpi_fuzz_target(import2013 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/import2013_fuzz.cpp LINKS import)
