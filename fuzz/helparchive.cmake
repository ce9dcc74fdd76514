# Random bytes read as a help archive.
orvpi_fuzz_target(helparchive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/helparchive_fuzz.cpp LINKS shell)
