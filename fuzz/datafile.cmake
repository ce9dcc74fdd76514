# Random bytes opened as the data file of a set and read as a batch text.
orvpi_fuzz_target(datafile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/datafile_fuzz.cpp LINKS docwindow resources)
