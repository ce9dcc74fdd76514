# Random bytes read and played as a page metafile.
orvpi_fuzz_target(emf SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/emf_fuzz.cpp LINKS pageview)
