# Random bytes read as a saved-document text into a small form.
orvpi_fuzz_target(dataload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dataload_fuzz.cpp LINKS formmodel)
